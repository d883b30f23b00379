#pragma once

#include "child_screen.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace morven {

class Command;
class DataSource;
class DBDateEdit;
class DBGrid;
class DBLookupComboBox;
class FormBuilder;
class Query;
class StateBinder;
class TTab;

// Consignment of goods to staff members: the list of consignments by period,
// staff member and status, and the entry of a consignment and its items.
// While a consignment or an item is being entered the rest of the screen is
// locked. Removal blanks the rows in place. Nothing here changes stock,
// prices or the cash book.
class TFConsignado : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFConsignado(TTab& tab, QWidget* parent = nullptr);

    Query* QrConsigColab = nullptr;  // the listed consignments
    Query* QrConsigItem = nullptr;   // items of the current consignment
    Query* QrColab = nullptr;        // staff for the list filter
    Query* QrProduto = nullptr;      // active products for the item's product box
    DataSource* dsConsigColab = nullptr;
    DataSource* dsConsigItem = nullptr;
    DataSource* dsColab = nullptr;
    DataSource* dsProduto = nullptr;

    // The description line of the printouts.
    QString description() const;

  public slots:
    void JvBtnList1Click();
    void CheckBox1Click();
    void JvDBGrid1DblClick();
    void JvDBGrid2DblClick();
    void JvBtnNew1Click();
    void JvBtnEdit1Click();
    void JvBtnPost1Click();
    void JvBtnCancel1Click();
    void JvBtnDelete1Click();
    void JvBtnNew2Click();
    void JvBtnPost2Click();
    void JvBtnCancel2Click();
    void JvBtnDelete2Click();
    void dsConsigColabDataChange();
    void ListaBase1Click();
    void ListacomItens1Click();

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void defineDatasets();
    void buildControls();
    QWidget* buildListTab();
    QGridLayout* buildFilters();
    QPushButton* buildPrintButton();
    QWidget* buildEditTab();
    QGroupBox* buildHeaderPanel(QWidget* page);
    QGroupBox* buildItemPanel(QWidget* page);
    void loadItems(const QString& condition);
    void loadItemsOfCurrent();
    // Runs a command on the items; done, the item panel's lock is lifted.
    void runItemCommand(Command& command);
    void lock(QWidget* a, QWidget* b, bool locked);
    void print(bool withItems);
    void showError(const QString& text);

    TTab& tab_;
    QTabWidget* pages_ = nullptr;
    QWidget* Panel1_ = nullptr;
    QWidget* Panel2_ = nullptr;
    QWidget* Panel3_ = nullptr;
    DBDateEdit* start_ = nullptr;
    DBDateEdit* end_ = nullptr;
    DBLookupComboBox* staff_ = nullptr;
    QCheckBox* activeStaff_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* dateField_ = nullptr;
    DBDateEdit* date_ = nullptr;
    DBLookupComboBox* colab_ = nullptr;
    DBLookupComboBox* product_ = nullptr;
    QWidget* qtdConsig_ = nullptr;
    QWidget* qtdDevol_ = nullptr;
    // The buttons of the header and of the items follow the state of their
    // dataset; the item grid of the edit tab needs both browsing.
    StateBinder* headerState_ = nullptr;
    StateBinder* itemState_ = nullptr;
};

}  // namespace morven
