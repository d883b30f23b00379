#pragma once

#include <QString>
#include <cstdint>

#include "money.h"

namespace morven {

class Connection;
class Settings;

// Margin protection: a sale is below its minimum when its amount is less
// than its minimum amount (the minimum price × the quantity, VrTotalMin). The
// same rule serves an item, an order (the sums of its items) and the sales
// of a period.

// Whether the shop wants the warnings: [Vendas] AvisoPrecoMinimo of the
// settings, on unless set to false.
bool minimumPriceWarning(const Settings& settings);

// How far amount falls short of minimum: minimum − amount when amount is
// below it, 0 at or above it.
Money belowMinimum(Money amount, Money minimum);

// The minimum unit price of an item: its minimum total over its quantity
// (0 for no quantity).
Money minimumUnitPrice(Money minimumTotal, double quantity);

// Whether an item is sold below its own minimum: a positive quantity whose
// sub-total is below its minimum total. An item of negative quantity (goods
// taken back) is not a sale below the minimum, whatever its price.
bool itemBelowMinimum(Money total, Money minimumTotal, double quantity);

// "R$ 12,34": the money text of the warnings.
QString moneyText(Money amount);

// How far an order's items fall short of their minimum as its conclusion
// stores them: the sub-totals at the stored unit prices against the
// products' minimum prices of now (an item whose product has no minimum
// price counts 0). Throws DataError.
Money orderBelowMinimum(Connection& connection, std::int64_t order);

// The sold items that fall below their own minimum total: how much below in
// all and how many items.
struct SalesBelowMinimum {
    Money amount;
    int items = 0;
};
// Over the items selected by condition (a condition on PedidoItens built by
// the caller from dates and codes, never from typed text). Throws DataError.
SalesBelowMinimum salesBelowMinimum(Connection& connection, const QString& condition);
// "R$ 12,34 em 3 itens" ("em 1 item"; "nenhum item" when there is none).
QString salesBelowMinimumText(const SalesBelowMinimum& sales);

}  // namespace morven
