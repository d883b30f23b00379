#include "tf_pedido.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "customer_search_tab.h"
#include "data_error.h"
#include "dialogs.h"
#include "minimum_price.h"
#include "order_entry_tab.h"
#include "order_listing_tab.h"
#include "product_picking_tab.h"
#include "query.h"
#include "quotes_tab.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "table.h"

namespace morven {

TFPedido::TFPedido(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FPedido"));
    setWindowTitle(QStringLiteral("Pedidos"));
    setResizable(true);

    // FormCreate: the shared customers first, then the screen's own datasets.
    tab.TbClientes->open();
    tab.TbProdutos->open();
    tab.TbProdutosFabric->open();
    tab.TbMorven->open();
    minimumWarning_ = minimumPriceWarning(tab.settings());
    defineDatasets();
    for (Dataset* d :
         std::initializer_list<Dataset*>{TbVendedor, TbPedido, TbPedidoItens, TbPedidoSituacao,
                                         TbFormaPagto, QryProdutos, QryItens})
        d->open();
    buildTabs();

    // The first open order is current: its items, sum and counter.
    TbPedido->first();
    DBEdit2Change();
    TbPedidoAfterScroll();
    dsPedidoItensDataChange();
    defineRefresh();
    resize(900, 640);
}

void TFPedido::buildTabs() {
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1_ = new OrderEntryTab(*this);
    TabSheet2_ = new ProductPickingTab(*this);
    TabSheet3_ = new QuotesTab(*this);
    TabSheet4_ = new CustomerSearchTab(*this);
    TabSheet5_ = new OrderListingTab(this);
    PageControl1_->addTab(TabSheet1_, QStringLiteral("F2 - Pedidos"));
    PageControl1_->addTab(TabSheet2_, QStringLiteral("F3 - Produtos"));
    PageControl1_->addTab(TabSheet3_, QStringLiteral("F4 - Orçamentos"));
    PageControl1_->addTab(TabSheet4_, QStringLiteral("F5 - Clientes"));
    PageControl1_->addTab(TabSheet5_, QStringLiteral("F6 - Visualizar"));
    connect(PageControl1_, &QTabWidget::currentChanged, this, &TFPedido::onTabChanged);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1_);
}

void TFPedido::defineRefresh() {
    const QString orders = QStringLiteral("Pedido"), items = QStringLiteral("PedidoItens");
    refreshOn(tab_.notices(),
              {// The open orders and the current one's items: an order concluded
               // here or elsewhere, received or returned, leaves the list.
               {{TbPedido, TbPedidoItens},
                {orders, items},
                [this] {
                    lastOrderText_.clear();
                    AtulizarListaPedidos();
                    TbPedidoAfterScroll();
                }},
               // The current order's sum and stored items, after another
               // workstation stored an item of it.
               {{QrySumPedido, QryItens}, {items}, [this] { updateCounter(); }},
               {{QryProdutos}, {QStringLiteral("Produtos")}},
               {{TbVendedor}, {QStringLiteral("Vendedor")}},
               {{TbFormaPagto}, {QStringLiteral("FormaPagto")}},
               {{TbPedidoSituacao}, {QStringLiteral("PedidoSituacao")}},
               {{QryClientes}, {QStringLiteral("Clientes")}}});
}

ScreenRegistry* TFPedido::registry() const {
    return registry_;
}

bool TFPedido::storeHeader() {
    if (!TbPedido->isEditing()) return true;
    try {
        TbPedido->post();
        return true;
    } catch (const DataError& e) {
        showError(e.fullText());
        showStoredIfClosed();
        return false;
    }
}

bool TFPedido::previewKey(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F2 && key <= Qt::Key_F6) {
        showTab(key - Qt::Key_F2);
        return true;
    }
    if (key == Qt::Key_Insert) {
        ButNovoClick();
        return true;
    }
    return false;
}

void TFPedido::showTab(int index) {
    PageControl1_->setCurrentIndex(index);
}

void TFPedido::onTabChanged(int index) {
    const int left = shownTab_;
    shownTab_ = index;
    if (left == 0) TabSheet1Hide();
    if (left == 1) TabSheet2Hide();
    if (left == 2) TabSheet3Hide();
}

void TFPedido::showError(const QString& text) {
    Dialogs::instance().error(this, text);
}

void TFPedido::ButSairClick() {
    closeScreen();
}

void TFPedido::Label2Click() {
    if (registry_) registry_->open(screen::TFClientes);
}

void TFPedido::Label10Click() {
    if (registry_) registry_->open(screen::TFFormaPagto);
}

void TFPedido::FormClose() {
    // An unsaved item or header is discarded.
    for (Dataset* d : std::initializer_list<Dataset*>{TbPedidoSituacao, TbPedidoItens, QryProdutos,
                                                      TbPedido, QrySumPedido, QryItens, QryClientes,
                                                      TbFormaPagto, TbVendedor})
        d->close();
}

}  // namespace morven
