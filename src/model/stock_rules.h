#pragma once

namespace morven {

// The low-stock flag of a product (EstoqMin): the quantity in stock is
// strictly less than the minimum stock; a quantity equal to the minimum is
// not below it.
bool belowMinimumStock(double quantity, double minimum);

}  // namespace morven
