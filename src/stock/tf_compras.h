#pragma once

#include <QPointer>

#include "child_screen.h"
#include "tab.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBEdit;
class DBGrid;
class DBNavigator;
class FormBuilder;
class Query;
class ScreenRegistry;
class Table;

// Purchases from suppliers: the open purchases (not yet posted to stock) with
// their items. Leaving the unit cost proposes the item total and the sale and
// minimum prices from the price indexes of the configuration record, which are
// edited here too; leaving the minimum price saves the item. "Lançar no
// Estoque" posts the purchase to stock in one command.
class TFCompras : public ChildScreen {
    Q_OBJECT

  public:
    TFCompras(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Table* TbCompras = nullptr;       // open purchases
    Table* TbComprasItens = nullptr;  // items of the current purchase
    Query* QryProdutos = nullptr;     // products to pick, and the item lookups
    Query* QrySum = nullptr;          // total of the current purchase
    Query* QryCedente = nullptr;      // suppliers
    DataSource* dsCompras = nullptr;
    DataSource* dsComprasItens = nullptr;
    DataSource* dsProdutos = nullptr;
    DataSource* dsCedente = nullptr;

  public slots:
    void dsComprasDataChange();
    void ButPedidoClick();
    void RxDBCalcEdit1Exit();
    void ButNovoClick();
    void Edit1Exit();
    void RxDBCalcEdit3Exit();
    void RxDBCalcEdit4Exit();
    void ButSalvarClick();
    void ButCancelarClick();
    void ButDeleteClick();
    void ButConcluirClick();
    void DBEdit4Exit();
    void ToolButton3Click();
    void ToolButton2Click();
    void ToolButton4Click();

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void defineDatasets();
    void buildToolBar();
    QGroupBox* buildHeader();
    QGroupBox* buildItems();
    QGridLayout* buildItemBoxes(FormBuilder& form);
    QWidget* buildFooter();
    void updateTotal();
    Money indexOf(const char* field) const;
    void showError(const QString& text);

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QWidget* toolBar_ = nullptr;
    QToolButton* ButPedido_ = nullptr;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButDelete_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    QToolButton* ButConcluir_ = nullptr;
    DBEdit* doc_ = nullptr;
    QGroupBox* items_ = nullptr;
    QLineEdit* code_ = nullptr;
    DBGrid* itemGrid_ = nullptr;
    DBNavigator* itemNavigator_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLabel* counter_ = nullptr;
};

}  // namespace morven
