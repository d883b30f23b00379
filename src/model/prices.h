#pragma once

#include "money.h"

namespace morven {

// The price rule: the price that a unit cost suggests with a percentage index
// of the configuration record (IndeceVrVenda for the sale price,
// IndeceVrMinimo for the minimum price): cost ÷ 100 × index + cost, worked out
// in long double with both values at their full four decimals, then rounded
// to the centavo with halves to even, as a price is what a customer pays. An
// index of 0 gives the cost itself (to the centavo); 35 turns 10.00 into
// 13.50 and 29.90 into 40.36 (40.365). Throws DataError when the result is
// beyond the money range.
Money priceFromCost(Money unitCost, Money indexPercent);

// The stock value of a product (VrTotal): quantity in stock × sale price,
// rounded once to money. Kept whenever a purchase, a sale, the return of an
// order or the stock screen changes the stock or the sale price. Throws
// DataError for a quantity that is not a number or a result beyond the money
// range.
Money stockValue(double quantity, Money salePrice);

}  // namespace morven
