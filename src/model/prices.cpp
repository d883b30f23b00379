#include "prices.h"

#include <cmath>

#include "data_error.h"

namespace morven {

Money priceFromCost(Money unitCost, Money indexPercent) {
    const long double cost = unitCost.toLongDouble();
    return Money::centavosOf(cost / 100.0L * indexPercent.toLongDouble() + cost);
}

Money stockValue(double quantity, Money salePrice) {
    if (!std::isfinite(quantity))
        throw DataError(QStringLiteral("Quantidade em estoque inválida."));
    return salePrice.times(static_cast<long double>(quantity));
}

}  // namespace morven
