#include "order_conclusion.h"

#include "connection.h"
#include "data_error.h"
#include "dataset.h"
#include "dates.h"
#include "order_state.h"
#include "order_totals.h"
#include "query.h"
#include "stock_change.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");

Money moneyOf(const Value& v) {
    return v.isNull() ? Money() : v.toMoney();
}

}  // namespace

OrderConclusion::OrderConclusion(Connection& connection, std::int64_t order, const QDateTime& now)
    : Command(connection), order_(order), now_(now) {}

QString OrderConclusion::validate() {
    Query header(&connection(),
                 {QStringLiteral("Select Concluido, CdFormaPagto"), QStringLiteral("From Pedido"),
                  QStringLiteral("Where Cod = :Cod")});
    header.setParam(kCod, Value::integer(order_));
    header.open();
    if (header.isEmpty() || header.field(QStringLiteral("Concluido")).asBoolean())
        return QStringLiteral("O pedido %1 não está mais em aberto.")
            .arg(order_, 5, 10, QLatin1Char('0'));
    // A code that leads to no method (0, one deleted) is no method either.
    const Value method = header.field(QStringLiteral("CdFormaPagto")).value();
    if (method.isNull() ||
        connection()
                .scalar(QStringLiteral("Select count(*) From FormaPagto Where Cod = :Cod"),
                        {{kCod, method}})
                .toInteger() == 0)
        return QStringLiteral("Qual a Forma de Pagamento?");
    const Value items = connection().scalar(
        QStringLiteral("Select count(*) From PedidoItens Where CdPedido = :Cod"),
        {{kCod, Value::integer(order_)}});
    if (items.toInteger() == 0) return QStringLiteral("O pedido não tem itens.");
    return {};
}

std::vector<OrderConclusion::Item> OrderConclusion::storedItems() {
    Query items(&connection(),
                {QStringLiteral("Select Cod, CdItem, Qtd"), QStringLiteral("From PedidoItens"),
                 QStringLiteral("Where CdPedido = :Cod"), QStringLiteral("Order by Cod")});
    items.setParam(kCod, Value::integer(order_));
    items.open();
    std::vector<Item> list;
    for (items.first(); !items.eof(); items.next())
        list.push_back({items.field(kCod).asInteger(),
                        items.field(QStringLiteral("CdItem")).asInteger(),
                        items.field(QStringLiteral("Qtd")).asFloat()});
    return list;
}

void OrderConclusion::storingEdits(Dataset& header) {
    header_ = &header;
    touching(header);
}

void OrderConclusion::run() {
    Command::run();  // the caller's own steps
    if (header_ && header_->isEditing()) header_->post();

    // The header as stored, with what the caller's steps wrote to it.
    Query header(&connection(),
                 {QStringLiteral("Select CdCliente, CdVendedor, VrDesconto, VrFrete"),
                  QStringLiteral("From Pedido"), QStringLiteral("Where Cod = :Cod")});
    header.setParam(kCod, Value::integer(order_));
    header.open();
    const Value customer = header.field(QStringLiteral("CdCliente")).value();
    const Value seller = header.field(QStringLiteral("CdVendedor")).value();
    const Value discount = header.field(QStringLiteral("VrDesconto")).value();
    const Value freight = header.field(QStringLiteral("VrFrete")).value();

    const std::vector<Item> items = storedItems();
    const int count = static_cast<int>(items.size());
    itemCount_ = count;
    for (int k = 0; k < count; ++k) {
        tell(Pass::Items, k + 1, count);
        stampItem(items[static_cast<size_t>(k)], customer, seller);
    }
    concludeHeader(discount, freight);
    for (int k = 0; k < count; ++k) {
        tell(Pass::Stock, k + 1, count);
        const Item& item = items[static_cast<size_t>(k)];
        changeStock(connection(), item.product, -item.qtd);
    }
}

void OrderConclusion::stampItem(const Item& item, const Value& customer, const Value& seller) {
    Query product(&connection(),
                  {QStringLiteral("Select VrUltCp, VrMinimo"), QStringLiteral("From Produtos"),
                   QStringLiteral("Where Reg = :Reg")});
    product.setParam(QStringLiteral("Reg"), Value::integer(item.product));
    product.open();
    if (product.isEmpty())
        throw DataError(
            QStringLiteral("O produto %1 não existe mais no cadastro.").arg(item.product));
    const Money cost = moneyOf(product.field(QStringLiteral("VrUltCp")).value());
    const Money minimum = moneyOf(product.field(QStringLiteral("VrMinimo")).value());

    const Value price =
        connection().scalar(QStringLiteral("Select VrUnitario From PedidoItens Where Cod = :Cod"),
                            {{kCod, Value::integer(item.cod)}});
    const Money total = itemAmount(price.toMoney(), item.qtd);
    const Money profit = Money::fromDouble(total.toLongDouble() - cost.toLongDouble() * item.qtd);

    connection().execute(
        QStringLiteral("Update PedidoItens Set VrLuc = :VrLuc, CdCliente = :CdCliente, "
                       "CdVendedor = :CdVendedor, Data = :Data, BaixaEstoque = True, "
                       "VrTotal = :VrTotal, VrTotalMin = :VrTotalMin Where Cod = :Cod"),
        {{QStringLiteral("VrLuc"), Value::money(profit)},
         {QStringLiteral("CdCliente"), customer},
         {QStringLiteral("CdVendedor"), seller},
         {QStringLiteral("Data"), Value::dateTime(Dates::make(now_.date()))},
         {QStringLiteral("VrTotal"), Value::money(total)},
         {QStringLiteral("VrTotalMin"), Value::money(itemAmount(minimum, item.qtd))},
         {kCod, Value::integer(item.cod)}});
}

void OrderConclusion::concludeHeader(const Value& discount, const Value& freight) {
    const OrderTotals totals =
        orderTotals(storedItemsSum(connection(), order_),
                    discount.isNull() ? std::nullopt : std::optional<Money>(discount.toMoney()),
                    freight.isNull() ? std::nullopt : std::optional<Money>(freight.toMoney()));
    const int changed =
        connection().execute(QStringLiteral("Update Pedido Set Data = :Data, Concluido = True, "
                                            "VrProdutos = :VrProdutos, VrTotal = :VrTotal "
                                            "Where Cod = :Cod And Concluido = False"),
                             {{QStringLiteral("Data"), Value::dateTime(now_)},
                              {QStringLiteral("VrProdutos"), Value::money(totals.produtos)},
                              {QStringLiteral("VrTotal"), Value::money(totals.total)},
                              {kCod, Value::integer(order_)}});
    if (changed != 1) throw DataError(orderNoLongerOpenText(order_));
    total_ = totals.total;
}

std::optional<Activity> OrderConclusion::activity() const {
    return Activity{
        action::kOrderConclusion, QStringLiteral("Pedido"), order_,
        QStringLiteral("Pedido %1: %2, total %3")
            .arg(activityOrder(order_),
                 activityCount(itemCount_, QStringLiteral("item"), QStringLiteral("itens")),
                 activityMoney(total_))};
}

void OrderConclusion::tell(Pass pass, int ordinal, int count) const {
    if (progress_) progress_(pass, ordinal, count);
}

}  // namespace morven
