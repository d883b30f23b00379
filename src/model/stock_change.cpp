#include "stock_change.h"

#include <cmath>

#include "connection.h"
#include "data_error.h"
#include "prices.h"
#include "query.h"
#include "stock_rules.h"
#include "transaction.h"

namespace morven {

void changeStock(Connection& connection, std::int64_t reg, double quantity) {
    if (!std::isfinite(quantity)) throw DataError(QStringLiteral("Quantidade inválida."));
    const Value key = Value::integer(reg);
    Transaction transaction(connection);
    const int changed = connection.execute(
        QStringLiteral("Update Produtos Set QtdEstoque = Coalesce(QtdEstoque, 0) + :Qtd "
                       "Where Reg = :Reg"),
        {{QStringLiteral("Qtd"), Value::real(quantity)}, {QStringLiteral("Reg"), key}});
    if (changed == 0)
        throw DataError(QStringLiteral("O produto %1 não existe mais no cadastro.").arg(reg));

    Query stored(&connection,
                 {QStringLiteral("Select QtdEstoque, QtdEstoqMin, VrVenda"),
                  QStringLiteral("From Produtos"), QStringLiteral("Where Reg = :Reg")});
    stored.setParam(QStringLiteral("Reg"), key);
    stored.open();
    const double stock = stored.field(QStringLiteral("QtdEstoque")).asFloat();
    const double minimum = stored.field(QStringLiteral("QtdEstoqMin")).asFloat();
    const Money value = stockValue(stock, stored.field(QStringLiteral("VrVenda")).asMoney());
    connection.execute(
        QStringLiteral("Update Produtos Set VrTotal = :VrTotal, EstoqMin = :EstoqMin "
                       "Where Reg = :Reg"),
        {{QStringLiteral("VrTotal"), Value::money(value)},
         {QStringLiteral("EstoqMin"), Value::boolean(belowMinimumStock(stock, minimum))},
         {QStringLiteral("Reg"), key}});
    transaction.commit();
}

}  // namespace morven
