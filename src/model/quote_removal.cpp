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
    connection().execute(QStringLiteral("Delete From PedidoItens Where CdPedido = :Cod"), key);
    connection().execute(QStringLiteral("Delete From Pedido Where Cod = :Cod"), key);
}

}  // namespace morven
