#include "order_state.h"

#include "connection.h"

namespace morven {

bool isOrderOpen(Connection& connection, std::int64_t order) {
    return connection
               .scalar(QStringLiteral(
                           "Select count(*) From Pedido Where Cod = :Cod And Concluido = False"),
                       {{QStringLiteral("Cod"), Value::integer(order)}})
               .toInteger() > 0;
}

QString orderNoLongerOpenText(std::int64_t order) {
    return QStringLiteral("O pedido %1 não está mais em aberto.")
        .arg(order, 5, 10, QLatin1Char('0'));
}

}  // namespace morven
