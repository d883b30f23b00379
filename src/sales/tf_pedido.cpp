#include "tf_pedido.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "command.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "minimum_price.h"
#include "order_listing_tab.h"
#include "order_state.h"
#include "order_totals.h"
#include "query.h"
#include "reload.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "state_binder.h"
#include "table.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kReg = QStringLiteral("Reg");
const QString kNome = QStringLiteral("Nome");

std::optional<Money> moneyOrEmpty(Dataset& d, const QString& field) {
    const Value v = d.field(field).value();
    if (v.isNull()) return std::nullopt;
    return v.toMoney();
}

}  // namespace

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

    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildOrderTab(), QStringLiteral("F2 - Pedidos"));
    PageControl1_->addTab(buildProductsTab(), QStringLiteral("F3 - Produtos"));
    PageControl1_->addTab(buildQuotesTab(), QStringLiteral("F4 - Orçamentos"));
    PageControl1_->addTab(buildCustomersTab(), QStringLiteral("F5 - Clientes"));
    TabSheet5_ = new OrderListingTab(this);
    PageControl1_->addTab(TabSheet5_, QStringLiteral("F6 - Visualizar"));
    connect(PageControl1_, &QTabWidget::currentChanged, this, &TFPedido::onTabChanged);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1_);

    // The first open order is current: its items, sum and counter.
    TbPedido->first();
    DBEdit2Change();
    TbPedidoAfterScroll();
    dsPedidoItensDataChange();
    defineRefresh();
    resize(900, 640);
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

void TFPedido::defineDatasets() {
    Connection* c = &tab_.connection();
    // The open orders: only they are read (the filter keeps an order that was
    // concluded meanwhile out of the list until it is read again).
    TbPedido =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From Pedido"),
                   QStringLiteral("Where Concluido = False"), QStringLiteral("Order by Cod")},
                  this);
    TbPedido->setObjectName(QStringLiteral("TbPedido"));
    TbPedido->setFilter(QStringLiteral("Concluido = False"));
    TbPedido->setDisplayFormat(kCod, QStringLiteral("00000"));

    TbVendedor = new Table(c, QStringLiteral("Vendedor"), this);
    TbVendedor->setObjectName(QStringLiteral("TbVendedor"));
    TbPedido->addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                             tab_.TbClientes, kCod, kNome, 50);
    TbPedido->addLookupField(QStringLiteral("Nome_Vendedor"), QStringLiteral("CdVendedor"),
                             TbVendedor, kCod, QStringLiteral("NomePedido"), 12);

    const QStringList itemLines{QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                                QStringLiteral("Where CdPedido = 0")};
    TbPedidoItens = new Query(c, itemLines, this);
    TbPedidoItens->setObjectName(QStringLiteral("TbPedidoItens"));
    QrySumPedido =
        new Query(c,
                  {QStringLiteral("Select Sum(VrTotal), Sum(VrTotalMin)"),
                   QStringLiteral("From PedidoItens"), QStringLiteral("Where CdPedido = 0")},
                  this);
    QrySumPedido->setObjectName(QStringLiteral("QrySumPedido"));
    QrySumPedido->setFieldType(QStringLiteral("Expr1000"), FieldType::Money);
    QrySumPedido->setFieldType(QStringLiteral("Expr1001"), FieldType::Money);
    QrySumPedido->setDisplayFormat(QStringLiteral("Expr1000"), QStringLiteral(",0.00"));
    QryItens = new Query(c,
                         {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                          QStringLiteral("Where CdPedido=:Cod")},
                         this);
    QryItens->setObjectName(QStringLiteral("QryItens"));
    QryItens->setParam(kCod, Value::integer(0));

    QryProdutos = new Query(c,
                            {QStringLiteral("Select *"), QStringLiteral("From Produtos"),
                             QStringLiteral("Where Reg > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->setReadOnly(true);
    QryProdutos->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFabricante"),
                                tab_.TbProdutosFabric, kCod, kNome, 30);
    QryProdutos->setDisplayFormat(QStringLiteral("QtdEstoque"), QStringLiteral(",0.00"));
    QryProdutos->setDisplayFormat(QStringLiteral("VrVenda"), QStringLiteral(",0.00"));

    TbPedidoItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, kReg, kNome, 48);
    TbPedidoItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, kReg, kCod);
    TbPedidoItens->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFatric"),
                                  tab_.TbProdutosFabric, kCod, kNome, 30);
    TbPedidoItens->addLookupField(QStringLiteral("Uni_dade"), QStringLiteral("CdItem"), QryProdutos,
                                  kReg, QStringLiteral("Unid"), 5);
    for (const char* f : {"Qtd", "VrUnitario", "VrTotal"})
        TbPedidoItens->setDisplayFormat(QString::fromLatin1(f), QStringLiteral(",0.00"));
    for (const char* f : {"VrProdutos", "VrDesconto", "VrFrete", "VrTotal"})
        TbPedido->setDisplayFormat(QString::fromLatin1(f), QStringLiteral(",0.00"));

    TbFormaPagto = new Table(c, QStringLiteral("FormaPagto"), this);
    TbFormaPagto->setObjectName(QStringLiteral("TbFormaPagto"));
    TbFormaPagto->setFilter(QStringLiteral("CdTipo < 3"));
    TbPedidoSituacao = new Table(c, QStringLiteral("PedidoSituacao"), this);
    TbPedidoSituacao->setObjectName(QStringLiteral("TbPedidoSituacao"));

    QryClientes = new Query(c,
                            {QStringLiteral("Select *"), QStringLiteral("From Clientes"),
                             QStringLiteral("Where Cod > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryClientes->setObjectName(QStringLiteral("QryClientes"));
    QryClientes->setReadOnly(true);
    QryClientes->setDisplayFormat(kCod, QStringLiteral("0000"));

    dsPedido = new DataSource(TbPedido, this);
    dsPedidoItens = new DataSource(TbPedidoItens, this);
    DataSource1 = new DataSource(QrySumPedido, this);
    dsQryProdutos = new DataSource(QryProdutos, this);
    dsFormaPagto = new DataSource(TbFormaPagto, this);
    dsPedidoSituacao = new DataSource(TbPedidoSituacao, this);
    dsVendedor = new DataSource(TbVendedor, this);
    dsClientes = new DataSource(QryClientes, this);

    defineOrderRules();
    defineItemRules();
}

void TFPedido::defineOrderRules() {
    TbPedido->afterScroll = [this](Dataset&) { TbPedidoAfterScroll(); };
    TbPedido->beforePost = [this](Dataset&) { TbPedidoBeforePost(); };
    TbPedido->onNewRecord = [](Dataset& d) {
        d.field(QStringLiteral("Data")).setAsDateTime(Dates::now());
        d.field(QStringLiteral("DataVecto")).setAsDateTime(Dates::make(Dates::today()));
        d.field(QStringLiteral("Pago")).setAsBoolean(false);
        d.field(QStringLiteral("CdSituacao")).setAsInteger(1);
        d.field(QStringLiteral("BaixaEstoque")).setAsBoolean(false);
        d.field(QStringLiteral("Concluido")).setAsBoolean(false);
        d.field(QStringLiteral("Ativo")).setAsBoolean(true);
        d.field(QStringLiteral("CdTipo")).setAsInteger(1);
    };
    // The first store of a new order gives it its number: the screen follows it.
    TbPedido->afterPost = [this](Dataset&) {
        DBEdit2Change();
        TbPedidoAfterScroll();
    };
    TbPedido->checkWrite = [this](Dataset& d) {
        if (d.state() == Dataset::State::Edit) checkOrderOpen(d.field(kCod).value());
    };
}

void TFPedido::defineItemRules() {
    TbPedidoItens->afterInsert = [this](Dataset&) { TbPedidoItensAfterInsert(); };
    TbPedidoItens->beforePost = [this](Dataset&) { TbPedidoItensBeforePost(); };
    TbPedidoItens->checkWrite = [this](Dataset& d) {
        checkOrderOpen(d.field(QStringLiteral("CdPedido")).value());
    };
}

void TFPedido::checkOrderOpen(const Value& order) {
    // Another copy may have concluded, received or removed the order since
    // it was shown: its header and items take no more writes from here.
    if (order.isNull()) return;
    if (!isOrderOpen(tab_.connection(), order.toInteger()))
        throw DataError::conflict(orderNoLongerOpenText(order.toInteger()));
}

void TFPedido::showStoredIfClosed() {
    // After a refused write: an order no longer open drops what was typed
    // for it, and the lists show what is stored (it leaves the open orders).
    try {
        if (TbPedido->isEmpty() && TbPedido->state() != Dataset::State::Edit) return;
        const Value cod = TbPedido->field(kCod).value();
        if (cod.isNull() || isOrderOpen(tab_.connection(), cod.toInteger())) return;
        if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
        if (TbPedido->isEditing()) TbPedido->cancel();
        reloadOnSameRow(*TbPedido);
        lastOrderText_.clear();
        AtulizarListaPedidos();
        TbPedidoAfterScroll();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::TbPedidoAfterScroll() {
    // Sum and counter of the current order; its stored items for the
    // duplicate check.
    const Value cod = TbPedido->isEmpty() ? Value() : TbPedido->field(kCod).value();
    if (!cod.isNull() && cod.toInteger() > 0) {
        QrySumPedido->setSqlLine(
            2, QStringLiteral("Where CdPedido = ") + QString::number(cod.toInteger()));
        QrySumPedido->open();
    } else {
        QrySumPedido->close();
    }
    QryItens->setParam(kCod, Value::integer(cod.isNull() ? 0 : cod.toInteger()));
    QryItens->close();
    QryItens->open();
    updateCounter();
}

void TFPedido::DBEdit2Change() {
    // The items of the order whose number is shown; a new order not yet
    // stored keeps the list as it is.
    const QString shown = TbPedido->isEmpty() ? QString() : TbPedido->field(kCod).displayText();
    if (shown == lastOrderText_ && TbPedidoItens->isActive()) return;
    lastOrderText_ = shown;
    if (shown.isEmpty() || TbPedido->isEmpty()) return;
    setItemsLine(QStringLiteral("Where CdPedido = ") + shown);
}

void TFPedido::AtulizarListaPedidos() {
    try {
        if (TbPedido->isEmpty() || TbPedido->field(kCod).isNull())
            setItemsLine(QStringLiteral("Where CdPedido = 0"));
        else
            setItemsLine(QStringLiteral("Where CdPedido = ") + TbPedido->field(kCod).displayText());
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::setItemsLine(const QString& line) {
    TbPedidoItens->setSqlLine(2, line);
    TbPedidoItens->open();
    updateCounter();
}

void TFPedido::reloadSum() {
    const Value cod = TbPedido->isEmpty() ? Value() : TbPedido->field(kCod).value();
    if (cod.isNull()) {
        QrySumPedido->close();
        return;
    }
    QrySumPedido->setSqlLine(
        2, QStringLiteral("Where CdPedido = ") + QString::number(cod.toInteger()));
    QrySumPedido->close();
    QrySumPedido->open();
    QryItens->setParam(kCod, cod);
    QryItens->close();
    QryItens->open();
}

void TFPedido::updateCounter() {
    if (Panel1_)
        Panel1_->setText(QStringLiteral("%1").arg(
            TbPedidoItens->isActive() ? TbPedidoItens->recordCount() : 0, 3, 10, QLatin1Char('0')));
}

void TFPedido::showMinimumNotice() {
    if (!LabelAbaixoMinimo_) return;
    Money shortfall;
    if (minimumWarning_ && QrySumPedido->isActive() && !QrySumPedido->isEmpty())
        shortfall = belowMinimum(QrySumPedido->field(QStringLiteral("Expr1000")).value().toMoney(),
                                 QrySumPedido->field(QStringLiteral("Expr1001")).value().toMoney());
    LabelAbaixoMinimo_->setVisible(shortfall > Money());
    LabelAbaixoMinimo_->setText(QStringLiteral("Abaixo do mínimo: ") + moneyText(shortfall));
}

void TFPedido::TbPedidoBeforePost() {
    // The order's totals from its items as stored now.
    const Value cod = TbPedido->field(kCod).value();
    const Money sum = cod.isNull() ? Money() : storedItemsSum(tab_.connection(), cod.toInteger());
    const OrderTotals totals =
        orderTotals(sum, moneyOrEmpty(*TbPedido, QStringLiteral("VrDesconto")),
                    moneyOrEmpty(*TbPedido, QStringLiteral("VrFrete")));
    TbPedido->field(QStringLiteral("VrProdutos")).setAsMoney(totals.produtos);
    TbPedido->field(QStringLiteral("VrTotal")).setAsMoney(totals.total);
}

void TFPedido::TbPedidoItensAfterInsert() {
    if (!TbPedido->isEmpty() && !TbPedido->field(kCod).isNull())
        TbPedidoItens->field(QStringLiteral("CdPedido")).setValue(TbPedido->field(kCod).value());
}

void TFPedido::TbPedidoItensBeforePost() {
    const double qtd = TbPedidoItens->field(QStringLiteral("Qtd")).asFloat();
    const Value price = TbPedidoItens->field(QStringLiteral("VrUnitario")).value();
    if (!price.isNull())
        TbPedidoItens->field(QStringLiteral("VrTotal"))
            .setAsMoney(itemAmount(price.toMoney(), qtd));
    const Value reg = TbPedidoItens->field(QStringLiteral("CdItem")).value();
    if (!reg.isNull() && positionProduct(reg)) {
        const Value minimum = QryProdutos->field(QStringLiteral("VrMinimo")).value();
        TbPedidoItens->field(QStringLiteral("VrTotalMin"))
            .setAsMoney(itemAmount(minimum.isNull() ? Money() : minimum.toMoney(), qtd));
    }
}

bool TFPedido::positionProduct(const Value& reg) {
    if (!QryProdutos->isEmpty() && QryProdutos->field(kReg).value().toInteger() == reg.toInteger())
        return true;
    return QryProdutos->locate(kReg, reg);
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

bool TFPedido::runItemStore(const std::function<void()>& storeItem) {
    // The item and the header's recomputation are stored together.
    Command store(tab_.connection());
    store.touching(*TbPedido).touching(*TbPedidoItens);
    store.doing(storeItem);
    store.doing([this] {
        if (TbPedido->isEditing()) TbPedido->post();
        recomputeOrder();
    });
    const bool done = runCommand(this, store).done();
    if (done) {
        reloadSum();
        updateCounter();
    } else {
        showStoredIfClosed();
    }
    return done;
}

void TFPedido::recomputeOrder() {
    if (TbPedido->isEmpty()) return;
    TbPedido->edit();
    TbPedido->post();  // the totals are recomputed before every store
}

void TFPedido::startNewOrder() {
    DBEdit1_->setFocus();
    TbPedido->append();
    lastOrderText_.clear();
    setItemsLine(QStringLiteral("Where CdPedido = 0"));
}

bool TFPedido::rejectDuplicate(const Value& reg) {
    if (reg.isNull()) return false;
    const Value own = TbPedidoItens->isEditing() ? TbPedidoItens->field(kCod).value() : Value();
    const int cdItem = QryItens->fieldIndex(QStringLiteral("CdItem"));
    const int cod = QryItens->fieldIndex(kCod);
    for (int row = 0; row < QryItens->recordCount(); ++row) {
        if (QryItens->valueAt(row, cdItem).toInteger() != reg.toInteger()) continue;
        if (!own.isNull() && QryItens->valueAt(row, cod).toInteger() == own.toInteger()) continue;
        Dialogs::instance().message(this, QStringLiteral("Produto já cadastrado neste pedido!"));
        if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
        TbPedidoItens->locate(QStringLiteral("CdItem"), reg);
        return true;
    }
    return false;
}

bool TFPedido::previewKey(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F2 && key <= Qt::Key_F6) {
        PageControl1_->setCurrentIndex(key - Qt::Key_F2);
        return true;
    }
    if (key == Qt::Key_Insert) {
        ButNovoClick();
        return true;
    }
    return false;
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
