#include "order_totals.h"

#include "connection.h"

namespace morven {

Money itemAmount(Money price, double quantity) {
    return Money::centavosOf(price.asShown().toLongDouble() * static_cast<long double>(quantity));
}

OrderTotals orderTotals(Money itemsSum, std::optional<Money> discount,
                        std::optional<Money> freight) {
    return {itemsSum,
            itemsSum - discount.value_or(Money()).asShown() + freight.value_or(Money()).asShown()};
}

Money storedItemsSum(Connection& connection, std::int64_t order) {
    const Value sum = connection.scalar(
        QStringLiteral("Select Sum(VrTotal) From PedidoItens Where CdPedido = :Cod"),
        {{QStringLiteral("Cod"), Value::integer(order)}});
    return sum.toMoney();
}

}  // namespace morven
