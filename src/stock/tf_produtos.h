#pragma once

#include <QPointer>
#include <optional>

#include "child_screen.h"
#include "tab.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class Query;
class RecordEditor;
class ScreenRegistry;

// The product register: the descriptive data of a product (code, name,
// unit, type, manufacturer, usual supplier, minimum stock). A product is
// loaded into the edit set by a double click on the list, or started with
// New; saving reloads the list on that product, and the other screens'
// product lists follow it as they follow every stored change. The list and
// the edit set show what is stored, also what other workstations change.
// Stock and prices are never changed here; the low-stock flag is set again
// from the minimum typed and the stock stored, and a change of the minimum
// is written to the activity log with the save.
class TFProdutos : public ChildScreen {
    Q_OBJECT

  public:
    TFProdutos(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* QryProdutos = nullptr;  // the list of all products, by name
    Query* QryCad = nullptr;       // the edit set: one product, or none
    Query* QryFornec = nullptr;    // suppliers for the supplier box
    DataSource* dsQryProdutos = nullptr;
    DataSource* dsQryCad = nullptr;
    DataSource* dsQryFornec = nullptr;

  public slots:
    void dsQryCadDataChange();
    void ButNovoClick();
    void DBGrid1DblClick();
    void ButCancelarClick();
    void ButSalvarClick();
    void DBEdit4Change();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QHBoxLayout* buildToolBar();
    QGroupBox* buildProductBoxes();
    void defineEditor();
    void afterSave();
    void defineQueries();
    void updateCounter();
    void reloadList(const Value& reg);
    // The name of another product with the code of the edit set, if any.
    std::optional<QString> productWithSameCode();
    void setLowStockFlag();

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    DBEdit* code_ = nullptr;
    DBEdit* name_ = nullptr;
    CurrencyEdit* minimum_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    QLabel* counter_ = nullptr;
    RecordEditor* editor_ = nullptr;
};

}  // namespace morven
