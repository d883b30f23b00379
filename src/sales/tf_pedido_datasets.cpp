// The order screen's datasets, their rules and the current order they follow.

#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "dialogs.h"
#include "item_stock_notice.h"
#include "order_entry_tab.h"
#include "order_screen_parts.h"
#include "order_state.h"
#include "order_totals.h"
#include "query.h"
#include "reload.h"
#include "stock_notice.h"
#include "table.h"
#include "tf_pedido.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");

std::optional<Money> moneyOrEmpty(Dataset& d, const QString& field) {
    const Value v = d.field(field).value();
    if (v.isNull()) return std::nullopt;
    return v.toMoney();
}

QString orderCondition(const QString& order) {
    return QStringLiteral("Where CdPedido = ") + order;
}

Query* makeQuery(Connection* c, const char* name, const QStringList& lines, QObject* parent) {
    auto* q = new Query(c, lines, parent);
    q->setObjectName(QString::fromLatin1(name));
    return q;
}

}  // namespace

void TFPedido::defineDatasets() {
    Connection* c = &tab_.connection();
    defineOrderDatasets(c);
    defineListDatasets(c);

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

void TFPedido::defineOrderDatasets(Connection* c) {
    // The open orders: only they are read (the filter keeps an order that was
    // concluded meanwhile out of the list until it is read again).
    TbPedido =
        makeQuery(c, "TbPedido",
                  {QStringLiteral("Select *"), QStringLiteral("From Pedido"),
                   QStringLiteral("Where Concluido = False"), QStringLiteral("Order by Cod")},
                  this);
    TbPedido->setFilter(QStringLiteral("Concluido = False"));
    TbPedido->setDisplayFormat(kCod, QStringLiteral("00000"));
    for (const char* f : {"VrProdutos", "VrDesconto", "VrFrete", "VrTotal"})
        TbPedido->setDisplayFormat(QString::fromLatin1(f), kMoney);

    TbVendedor = new Table(c, QStringLiteral("Vendedor"), this);
    TbVendedor->setObjectName(QStringLiteral("TbVendedor"));
    TbPedido->addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                             tab_.TbClientes, kCod, kNome, 50);
    TbPedido->addLookupField(QStringLiteral("Nome_Vendedor"), QStringLiteral("CdVendedor"),
                             TbVendedor, kCod, QStringLiteral("NomePedido"), 12);

    TbPedidoItens = makeQuery(c, "TbPedidoItens",
                              {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                               orderCondition(QStringLiteral("0"))},
                              this);
    QrySumPedido =
        makeQuery(c, "QrySumPedido",
                  {QStringLiteral("Select Sum(VrTotal), Sum(VrTotalMin)"),
                   QStringLiteral("From PedidoItens"), orderCondition(QStringLiteral("0"))},
                  this);
    QrySumPedido->setFieldType(QStringLiteral("Expr1000"), FieldType::Money);
    QrySumPedido->setFieldType(QStringLiteral("Expr1001"), FieldType::Money);
    QrySumPedido->setDisplayFormat(QStringLiteral("Expr1000"), kMoney);
    QryItens = makeQuery(c, "QryItens",
                         {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                          QStringLiteral("Where CdPedido=:Cod")},
                         this);
    QryItens->setParam(kCod, Value::integer(0));
}

void TFPedido::defineListDatasets(Connection* c) {
    QryProdutos = makeQuery(c, "QryProdutos",
                            {QStringLiteral("Select *"), QStringLiteral("From Produtos"),
                             kEveryProduct, QStringLiteral("Order by Nome")},
                            this);
    QryProdutos->setReadOnly(true);
    QryProdutos->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFabricante"),
                                tab_.TbProdutosFabric, kCod, kNome, 30);
    QryProdutos->setDisplayFormat(QStringLiteral("QtdEstoque"), kMoney);
    QryProdutos->setDisplayFormat(QStringLiteral("VrVenda"), kMoney);

    TbPedidoItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, kReg, kNome, 48);
    TbPedidoItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, kReg, kCod);
    TbPedidoItens->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFatric"),
                                  tab_.TbProdutosFabric, kCod, kNome, 30);
    TbPedidoItens->addLookupField(QStringLiteral("Uni_dade"), QStringLiteral("CdItem"), QryProdutos,
                                  kReg, QStringLiteral("Unid"), 5);
    if (stockNoticeWanted(tab_.settings())) addItemStockField(*TbPedidoItens, tab_.TbProdutos);
    for (const char* f : {"Qtd", "VrUnitario", "VrTotal"})
        TbPedidoItens->setDisplayFormat(QString::fromLatin1(f), kMoney);

    TbFormaPagto = new Table(c, QStringLiteral("FormaPagto"), this);
    TbFormaPagto->setObjectName(QStringLiteral("TbFormaPagto"));
    TbFormaPagto->setFilter(QStringLiteral("CdTipo < 3"));
    TbPedidoSituacao = new Table(c, QStringLiteral("PedidoSituacao"), this);
    TbPedidoSituacao->setObjectName(QStringLiteral("TbPedidoSituacao"));

    QryClientes = makeQuery(c, "QryClientes",
                            {QStringLiteral("Select *"), QStringLiteral("From Clientes"),
                             QStringLiteral("Where Cod > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryClientes->setReadOnly(true);
    QryClientes->setDisplayFormat(kCod, QStringLiteral("0000"));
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
    // The order leaves the open orders when it is no longer open.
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
        setSumLine(cod);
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
    setItemsLine(orderCondition(shown));
}

void TFPedido::AtulizarListaPedidos() {
    try {
        if (TbPedido->isEmpty() || TbPedido->field(kCod).isNull())
            setItemsLine(orderCondition(QStringLiteral("0")));
        else
            setItemsLine(orderCondition(TbPedido->field(kCod).displayText()));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::setItemsLine(const QString& line) {
    TbPedidoItens->setSqlLine(kWhereLine, line);
    TbPedidoItens->open();
    updateCounter();
}

void TFPedido::setSumLine(const Value& order) {
    QrySumPedido->setSqlLine(kWhereLine, orderCondition(QString::number(order.toInteger())));
}

void TFPedido::reloadSum() {
    const Value cod = TbPedido->isEmpty() ? Value() : TbPedido->field(kCod).value();
    if (cod.isNull()) {
        QrySumPedido->close();
        return;
    }
    setSumLine(cod);
    QrySumPedido->close();
    QrySumPedido->open();
    QryItens->setParam(kCod, cod);
    QryItens->close();
    QryItens->open();
}

void TFPedido::updateCounter() {
    if (TabSheet1_) TabSheet1_->showItemCount();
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

void TFPedido::startNewOrder() {
    TabSheet1_->focusHeader();
    TbPedido->append();
    lastOrderText_.clear();
    setItemsLine(orderCondition(QStringLiteral("0")));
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

}  // namespace morven
