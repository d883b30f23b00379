#pragma once

#include <QPointer>
#include <functional>

#include "child_screen.h"
#include "tab.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace morven {

class Command;
class CurrencyEdit;
class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class OrderListingTab;
class Query;
class ScreenRegistry;
class StateBinder;
class Table;

// The order screen: the open orders (quotes) with their items and totals,
// the conclusion that turns an order into a sale, product picking, the list
// of quotes with their removal, the customer search and the order's
// printout. Five tabs, switched with F2 to F6; Insert starts a new item.
//
// The current order is the current row of TbPedido (the open orders only);
// every store of a header or an item recomputes the order's totals from the
// items stored. An item and the header it changes are stored together.
class TFPedido : public ChildScreen {
    Q_OBJECT

  public:
    TFPedido(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    // The screen's datasets.
    Query* TbPedido = nullptr;       // the open orders, by number
    Query* TbPedidoItens = nullptr;  // the items of the current order
    Query* QrySumPedido = nullptr;   // the sums of the current order's items
    Query* QryItens = nullptr;       // the stored items of the current order (duplicate check)
    Query* QryProdutos = nullptr;    // every product, by name: the current product
    Table* TbFormaPagto = nullptr;
    Table* TbPedidoSituacao = nullptr;
    Table* TbVendedor = nullptr;
    Query* QryClientes = nullptr;  // the customer search of tab 4
    DataSource* dsPedido = nullptr;
    DataSource* dsPedidoItens = nullptr;
    DataSource* DataSource1 = nullptr;  // QrySumPedido
    DataSource* dsQryProdutos = nullptr;
    DataSource* dsFormaPagto = nullptr;
    DataSource* dsPedidoSituacao = nullptr;
    DataSource* dsVendedor = nullptr;
    DataSource* dsClientes = nullptr;

  public slots:
    // Rules of the datasets.
    void TbPedidoAfterScroll();
    void TbPedidoBeforePost();
    void TbPedidoItensAfterInsert();
    void TbPedidoItensBeforePost();
    // Tab 1: the order and its items.
    void ButSairClick();
    void TabSheet1Hide();
    void DBEdit2Change();
    void dsPedidoItensDataChange();
    void ButPedidoClick();
    void ButNovoClick();
    void Edit3Exit();
    void DBLookupComboBox3Click();
    void DBLookupComboBox3Exit();
    void RxDBCalcEdit6Exit();
    void ButSalvarClick();
    void ButCancelarClick();
    void ButDeleteClick();
    void DBGrid1KeyDown();  // the Delete key of the items grids of tabs 1 to 3
    void RxDBCalcEdit2Exit();
    void ButtonSumClick();
    void ButConcluirClick();
    void Label2Click();
    void Label10Click();
    void AtulizarListaPedidos();
    // Printout.
    void ToolButton1Click();
    void ButPrintClick();
    void Button7Click();
    // Tab 2: product picking.
    void Edit2Enter();
    void Edit2Exit();
    void Edit5Change();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void DBGrid2Enter();
    void DBGrid2DblClick();
    void CurrencyEdit1Change();
    void Button4Click();
    void TabSheet2Hide();
    // Tab 3: quotes.
    void Button9Click();
    void TabSheet3Hide();
    // Tab 4: customers.
    void BitBtn1Click();
    void BitBtn2Click();
    void Button6Click();

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    // Datasets and their rules.
    void defineDatasets();
    void defineOrderRules();
    void defineItemRules();
    void startNewOrder();
    void setItemsLine(const QString& line);
    void defineRefresh();
    // Throws when the order is no longer open, as stored now.
    void checkOrderOpen(const Value& order);
    void showStoredIfClosed();
    void reloadSum();
    void updateCounter();
    // The notice beside the totals while the order's items total is below
    // its minimum total.
    void showMinimumNotice();
    bool positionProduct(const Value& reg);
    // Stores a header being inserted or edited; false (message shown) when
    // the data layer refuses it.
    bool storeHeader();
    // Runs an item store as one command with the header's recomputation.
    bool runItemStore(const std::function<void()>& storeItem);
    void recomputeOrder();
    // The duplicate check: true (and the item cancelled, the list moved to
    // the stored item) when another stored item of the order has the product.
    bool rejectDuplicate(const Value& reg);
    void onTabChanged(int index);
    void showError(const QString& text);

    // Building the tabs.
    QWidget* buildOrderTab();
    QWidget* buildOrderToolBar();
    QWidget* buildItemRow();
    QWidget* buildHeaderBoxes();
    QWidget* buildWaitPanel(QWidget* over);
    QWidget* buildProductsTab();
    QWidget* buildQuotesTab();
    QWidget* buildCustomersTab();
    DBGrid* itemsGrid(const char* name, QWidget* parent);
    DBGrid* ordersGrid(const char* name, QWidget* parent);
    QToolButton* toolButton(const char* name, const char* hint, const char* icon,
                            void (TFPedido::*handler)());

    // The conclusion's visual parts.
    void showConclusionProgress(bool on);
    // The question asked when the order to conclude is below its minimum;
    // true to go on.
    bool concludeBelowMinimum(std::int64_t order);
    // The product list's condition on the name (the typed text a parameter).
    void listProducts(const QString& pattern);
    QString customerCondition(const QString& column) const;

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QTabWidget* PageControl1_ = nullptr;
    int shownTab_ = 0;
    StateBinder* itemState_ = nullptr;
    QString lastOrderText_;
    bool minimumWarning_ = true;  // [Vendas] AvisoPrecoMinimo

    // Tab 1.
    DBGrid* DBGrid7_ = nullptr;
    QProgressBar* Gauge1_ = nullptr;
    QToolButton* ButPedido_ = nullptr;
    DBNavigator* DBNavigator1_ = nullptr;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButDelete_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    QToolButton* ToolButton1_ = nullptr;
    QToolButton* ButPrint_ = nullptr;
    QToolButton* ButConcluir_ = nullptr;
    DBEdit* DBEdit2_ = nullptr;
    QLineEdit* Edit3_ = nullptr;
    DBLookupComboBox* DBLookupComboBox3_ = nullptr;
    CurrencyEdit* RxDBCalcEdit6_ = nullptr;
    DBGrid* DBGrid1_ = nullptr;
    DBEdit* DBEdit4_ = nullptr;
    QLabel* Panel1_ = nullptr;
    QLabel* LabelAbaixoMinimo_ = nullptr;
    DBEdit* DBEdit1_ = nullptr;
    DBLookupComboBox* DBLookupForPagto_ = nullptr;
    CurrencyEdit* RxDBCalcEdit2_ = nullptr;
    CurrencyEdit* RxDBCalcEdit3_ = nullptr;
    QFrame* JvCaptionPanel1_ = nullptr;

    // Tab 2.
    QLineEdit* Edit2_ = nullptr;
    QLineEdit* Edit5_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    DBGrid* DBGrid2_ = nullptr;
    CurrencyEdit* CurrencyEdit1_ = nullptr;
    CurrencyEdit* CurrencyEdit2_ = nullptr;

    // Tab 3.
    QSpinBox* SpinEdit1_ = nullptr;

    // Tab 4.
    QComboBox* ComboBox1_ = nullptr;
    QLineEdit* Edit4_ = nullptr;
    QRadioButton* modes_[4] = {};
    QLabel* Panel2_ = nullptr;

    // Tab 5.
    OrderListingTab* TabSheet5_ = nullptr;
};

}  // namespace morven
