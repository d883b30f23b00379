#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "money.h"
#include "value.h"

namespace morven {
class Connection;
}

namespace morven::bench {

// A product an order item may refer to (a short integer key) and its price.
struct SaleableProduct {
    std::int64_t reg = 0;
    Money price;
};

// The active products by Reg; at most `limit` of them (0: every one).
std::vector<SaleableProduct> saleableProducts(Connection& connection, int limit = 0);

// Whose orders a measure writes: the first customer, seller and payment method.
struct OrderParties {
    Value customer, seller, payment;
    static OrderParties first(Connection& connection);
};

// An open order of those parties, dated now, with one item per product and
// quantity, each at the product's price; its Cod.
std::int64_t insertOpenOrder(Connection& connection, const OrderParties& parties,
                             const std::vector<std::pair<SaleableProduct, double>>& items);

}  // namespace morven::bench
