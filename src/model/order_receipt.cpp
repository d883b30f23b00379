#include "order_receipt.h"

#include "cash_entry.h"
#include "connection.h"
#include "data_error.h"
#include "pix_settings.h"
#include "query.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");

Params orderParam(std::int64_t order) {
    return {{kCod, Value::integer(order)}};
}

// The cash book's history: the customer's name, or for an order paid by PIX
// "PIX PEDIDO 00012 - " and the name, cut to the column's width.
QString receiptHistory(Connection& connection, std::int64_t order, const Value& method,
                       const QString& customer) {
    if (method.isNull() || !isPixMethod(readPixSettings(connection), method.toInteger()))
        return customer;
    constexpr qsizetype kHistoryWidth = 50;
    QString text = QStringLiteral("PIX PEDIDO %1").arg(order, 5, 10, QLatin1Char('0'));
    if (!customer.isEmpty()) text += QStringLiteral(" - ") + customer;
    return text.left(kHistoryWidth);
}

}  // namespace

bool isOrderToReceive(Connection& connection, std::int64_t order) {
    return connection
               .scalar(QStringLiteral("Select count(*) From Pedido Where Cod = :Cod And "
                                      "Concluido = True And Pago = False"),
                       orderParam(order))
               .toInteger() > 0;
}

OrderReceipt::OrderReceipt(Connection& connection, std::int64_t order, const QDate& today)
    : Command(connection), order_(order), today_(today) {}

QString OrderReceipt::notReceivableText() {
    return QStringLiteral(
        "Este pedido não está mais entre os pedidos a receber: foi recebido ou retornado em "
        "outro terminal. Atualize a lista.");
}

QString OrderReceipt::validate() {
    if (!isOrderToReceive(connection(), order_)) return notReceivableText();
    return {};
}

void OrderReceipt::run() {
    // The order with its customer's name and its seller's accounts, as stored.
    Query order(&connection(),
                {QStringLiteral("Select p.Cod, p.CdFormaPagto, p.VrTotal, c.Nome As NomeCliente, "
                                "v.Conta1, v.Conta2, v.Conta3"),
                 QStringLiteral("From Pedido p Left Join Clientes c On c.Cod = p.CdCliente "
                                "Left Join Vendedor v On v.Cod = p.CdVendedor"),
                 QStringLiteral("Where p.Cod = :Cod")});
    order.setParam(kCod, Value::integer(order_));
    order.open();
    if (order.isEmpty()) throw DataError(notReceivableText());

    CashEntry entry;
    entry.date = today_;
    entry.doc = QStringLiteral("%1").arg(order_, 5, 10, QLatin1Char('0'));
    const QString customer = order.field(QStringLiteral("NomeCliente")).asString();
    entry.historico = receiptHistory(connection(), order_,
                                     order.field(QStringLiteral("CdFormaPagto")).value(), customer);
    entry.obs = QStringLiteral("Vendas");
    entry.conta1 = order.field(QStringLiteral("Conta1")).value();
    entry.conta2 = order.field(QStringLiteral("Conta2")).value();
    entry.conta3 = order.field(QStringLiteral("Conta3")).value();
    entry.formaPagto = order.field(QStringLiteral("CdFormaPagto")).value();
    entry.kind = CashEntry::Kind::Credit;
    entry.amount = order.field(QStringLiteral("VrTotal")).value().toMoney();
    cashRow_ = storeCashEntry(connection(), entry);
    customer_ = customer;
    amount_ = entry.amount;

    const int changed = connection().execute(
        QStringLiteral("Update Pedido Set Pago = True, Ativo = False, BaixaEstoque = True "
                       "Where Cod = :Cod And Concluido = True And Pago = False"),
        orderParam(order_));
    if (changed != 1) throw DataError(notReceivableText());
}

std::optional<Activity> OrderReceipt::activity() const {
    return Activity{action::kOrderReceipt, QStringLiteral("Pedido"), order_,
                    QStringLiteral("Pedido %1 de %2: %3 no caixa (lançamento %4)")
                        .arg(activityOrder(order_), customer_, activityMoney(amount_),
                             QString::number(cashRow_))};
}

}  // namespace morven
