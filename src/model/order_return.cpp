#include "order_return.h"

#include "connection.h"
#include "data_error.h"
#include "order_receipt.h"
#include "query.h"
#include "stock_change.h"

namespace morven {

OrderReturn::OrderReturn(Connection& connection, std::int64_t order)
    : Command(connection), order_(order) {}

QString OrderReturn::validate() {
    if (!isOrderToReceive(connection(), order_)) return OrderReceipt::notReceivableText();
    return {};
}

void OrderReturn::run() {
    const Params order{{QStringLiteral("Cod"), Value::integer(order_)}};
    // Only what the conclusion wrote off goes back: an item that reached the
    // order without it never left the stock.
    Query items(&connection(),
                {QStringLiteral("Select Cod, CdItem, Qtd"), QStringLiteral("From PedidoItens"),
                 QStringLiteral("Where CdPedido = :Cod And BaixaEstoque = True"),
                 QStringLiteral("Order by Cod")});
    items.setParam(QStringLiteral("Cod"), Value::integer(order_));
    items.open();
    returned_ = items.recordCount();
    for (items.first(); !items.eof(); items.next()) {
        const double quantity = items.field(QStringLiteral("Qtd")).asFloat();
        changeStock(connection(), items.field(QStringLiteral("CdItem")).asInteger(), quantity);
    }
    connection().execute(
        QStringLiteral("Update PedidoItens Set BaixaEstoque = False Where CdPedido = :Cod"), order);
    const int changed = connection().execute(
        QStringLiteral("Update Pedido Set Concluido = False "
                       "Where Cod = :Cod And Concluido = True And Pago = False"),
        order);
    if (changed != 1) throw DataError(OrderReceipt::notReceivableText());
}

std::optional<Activity> OrderReturn::activity() const {
    return Activity{action::kOrderReturn, QStringLiteral("Pedido"), order_,
                    QStringLiteral("Pedido %1 em aberto de novo: %2 de volta ao estoque")
                        .arg(activityOrder(order_), activityCount(returned_, QStringLiteral("item"),
                                                                  QStringLiteral("itens")))};
}

}  // namespace morven
