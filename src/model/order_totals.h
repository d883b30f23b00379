#pragma once

#include <cstdint>
#include <optional>

#include "money.h"

namespace morven {

class Connection;

// What a customer pays is in centavos, worked out from the amounts as the
// customer reads them (to the centavo, as shown), so that the lines of an
// order add up to its total.
//
// The amounts of an order item: the sub-total VrTotal at the unit price and
// the minimum total VrTotalMin at the product's minimum price, each the price
// as shown × the quantity, rounded to the centavo with halves to even (an
// older price of 40,365 shows 40,37, and 2 of it are 80,74).
Money itemAmount(Money price, double quantity);

// The totals of an order header: VrProdutos is the sum of its items'
// sub-totals, VrTotal that sum less the discount plus the freight as shown
// (an empty discount or freight counts as 0). Nothing bounds the total: a
// discount larger than the products gives a negative total.
struct OrderTotals {
    Money produtos;
    Money total;
};
OrderTotals orderTotals(Money itemsSum, std::optional<Money> discount,
                        std::optional<Money> freight);

// The sum of the sub-totals of the items stored for an order (0 without
// items). Throws DataError.
Money storedItemsSum(Connection& connection, std::int64_t order);

}  // namespace morven
