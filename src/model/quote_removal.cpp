#include "quote_removal.h"

#include "connection.h"
#include "order_state.h"

namespace morven {

QuoteRemoval::QuoteRemoval(Connection& connection, std::int64_t order)
    : Command(connection), order_(order) {}

QString QuoteRemoval::validate() {
    if (!isOrderOpen(connection(), order_))
        return QStringLiteral("O orçamento %1 não está mais em aberto e não foi removido.")
            .arg(order_, 5, 10, QLatin1Char('0'));
    return {};
}

void QuoteRemoval::run() {
    Command::run();
    const Params key{{QStringLiteral("Cod"), Value::integer(order_)}};
    const Value total =
        connection().scalar(QStringLiteral("Select VrTotal From Pedido Where Cod = :Cod"), key);
    total_ = total.isNull() ? Money() : total.toMoney();
    items_ =
        connection().execute(QStringLiteral("Delete From PedidoItens Where CdPedido = :Cod"), key);
    connection().execute(QStringLiteral("Delete From Pedido Where Cod = :Cod"), key);
}

std::optional<Activity> QuoteRemoval::activity() const {
    return Activity{action::kQuoteRemoval, QStringLiteral("Pedido"), order_,
                    QStringLiteral("Orçamento %1: %2, total %3")
                        .arg(activityOrder(order_),
                             activityCount(items_, QStringLiteral("item"), QStringLiteral("itens")),
                             activityMoney(total_))};
}

}  // namespace morven
