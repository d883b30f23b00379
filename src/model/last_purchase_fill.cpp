#include "last_purchase_fill.h"

#include "connection.h"
#include "money.h"
#include "query.h"

namespace morven {

void LastPurchaseFill::run() {
    Query product(&connection(),
                  {QStringLiteral("Select VrVenda, VrUltCp"), QStringLiteral("From Produtos"),
                   QStringLiteral("Where Reg = :Reg")});
    filled_ = 0;
    for (std::int64_t reg : products_) {
        product.close();
        product.setParam(QStringLiteral("Reg"), Value::integer(reg));
        product.open();
        if (product.isEmpty() || !product.field(QStringLiteral("VrUltCp")).isNull()) continue;
        const Money sale = product.field(QStringLiteral("VrVenda")).asMoney();
        const Money cost = Money::fromDouble(sale.toLongDouble() / 100 * 40);
        connection().execute(
            QStringLiteral("Update Produtos Set VrUltCp = :VrUltCp Where Reg = :Reg"),
            {{QStringLiteral("VrUltCp"), Value::money(cost)},
             {QStringLiteral("Reg"), Value::integer(reg)}});
        ++filled_;
    }
}

std::optional<Activity> LastPurchaseFill::activity() const {
    return Activity{
        action::kCostFill, QStringLiteral("Produtos"), 0,
        QStringLiteral("Custo de 40% do preço de venda dado a %1 sem custo")
            .arg(activityCount(filled_, QStringLiteral("produto"), QStringLiteral("produtos")))};
}

}  // namespace morven
