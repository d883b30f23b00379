#pragma once

#include <QPointer>
#include <cstdint>

#include "child_screen.h"
#include "tab.h"

class QTabWidget;

namespace morven {

class CustomerSearchTab;
class DataSource;
class OrderEntryTab;
class OrderItemStore;
class OrderListingTab;
class ProductPickingTab;
class Query;
class QuotesTab;
class ScreenRegistry;
class Table;

// The order screen: the open orders (quotes) with their items and totals,
// the conclusion that turns an order into a sale, product picking, the list
// of quotes with their removal, the customer search and the order's
// printout. Five tabs, switched with F2 to F6; Insert starts a new item.
// Each tab is a widget of its own with its controls and handlers; the
// screen holds what they share: the datasets and their rules, the current
// order, the commands that store, and the handlers under their names.
//
// The current order is the current row of TbPedido (the open orders only);
// every store of a header or an item recomputes the order's totals from the
// items stored. An item and the header it changes are stored together.
class TFPedido : public ChildScreen {
    Q_OBJECT

  public:
    TFPedido(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    // The line of the screen's queries that the current order and the
    // searches replace: their condition ("Where ...").
    static constexpr int kWhereLine = 2;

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

    // What the tabs share.
    TTab& shared() const { return tab_; }
    ScreenRegistry* registry() const;
    bool minimumWarning() const { return minimumWarning_; }  // [Vendas] AvisoPrecoMinimo
    void showTab(int index);
    // A new order in entry on tab 1, its items list empty.
    void startNewOrder();
    // Stores a header being inserted or edited; false (message shown) when
    // the data layer refuses it.
    bool storeHeader();
    // The item being entered or edited, stored with the header's
    // recomputation, priced at its product's sale price of this moment.
    bool storeEnteredItem();
    // A new item of the product, stored with the header's recomputation.
    bool addItem(const Value& product, double quantity, const Value& price);
    // Removes the current order with its items (the question asked).
    void removeCurrentQuote();
    // The duplicate check: true (and the item cancelled, the list moved to
    // the stored item) when another stored item of the order has the product.
    bool rejectDuplicate(const Value& reg);
    // Makes the product the current product; false when it is not listed.
    bool positionProduct(const Value& reg);
    // After a refused write: an order no longer open drops what was typed
    // for it, and the lists show what is stored.
    void showStoredIfClosed();
    void showError(const QString& text);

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
    void defineOrderDatasets(Connection* c);
    void defineListDatasets(Connection* c);
    void defineOrderRules();
    void defineItemRules();
    void setItemsLine(const QString& line);
    void setSumLine(const Value& order);
    void defineRefresh();
    void buildTabs();
    // Throws when the order is no longer open, as stored now.
    void checkOrderOpen(const Value& order);
    void reloadSum();
    void updateCounter();
    // Runs an item store; the sum and counter follow it.
    bool runItemStore(OrderItemStore& store);
    void onTabChanged(int index);

    // The conclusion's visual parts.
    void showConclusionProgress(bool on);
    // The question asked when the order to conclude is below its minimum;
    // true to go on.
    bool concludeBelowMinimum(std::int64_t order);

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QTabWidget* PageControl1_ = nullptr;
    int shownTab_ = 0;
    QString lastOrderText_;
    bool minimumWarning_ = true;

    OrderEntryTab* TabSheet1_ = nullptr;
    ProductPickingTab* TabSheet2_ = nullptr;
    QuotesTab* TabSheet3_ = nullptr;
    CustomerSearchTab* TabSheet4_ = nullptr;
    OrderListingTab* TabSheet5_ = nullptr;
};

}  // namespace morven
