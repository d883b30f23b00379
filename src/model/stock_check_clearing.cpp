#include "stock_check_clearing.h"

#include "connection.h"
#include "query.h"
#include "stock_rules.h"

namespace morven {

void StockCheckClearing::run() {
    Query checked(&connection(),
                  {QStringLiteral("Select Reg, QtdEstoque, QtdEstoqMin"),
                   QStringLiteral("From Produtos"), QStringLiteral("Where AtuEstok = True")});
    checked.open();
    cleared_ = 0;
    for (checked.first(); !checked.eof(); checked.next()) {
        const bool low = belowMinimumStock(checked.field(QStringLiteral("QtdEstoque")).asFloat(),
                                           checked.field(QStringLiteral("QtdEstoqMin")).asFloat());
        connection().execute(
            QStringLiteral("Update Produtos Set AtuEstok = False, DataAtuEstok = Null, "
                           "EstoqMin = :Low Where Reg = :Reg"),
            {{QStringLiteral("Low"), Value::boolean(low)},
             {QStringLiteral("Reg"), checked.field(QStringLiteral("Reg")).value()}});
        ++cleared_;
    }
}

std::optional<Activity> StockCheckClearing::activity() const {
    return Activity{
        action::kStockCheckClearing, QStringLiteral("Produtos"), 0,
        QStringLiteral("Conferência limpa em %1")
            .arg(activityCount(cleared_, QStringLiteral("produto"), QStringLiteral("produtos")))};
}

}  // namespace morven
