#include "stock_rules.h"

namespace morven {

bool belowMinimumStock(double quantity, double minimum) {
    return quantity < minimum;
}

}  // namespace morven
