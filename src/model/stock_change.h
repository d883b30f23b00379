#pragma once

#include <cstdint>

namespace morven {

class Connection;

// Changes the stock of the product whose key (Reg) is given by a quantity
// (negative takes goods out), relative to the quantity stored now, then sets
// its stock value VrTotal (stockValue) and its low-stock flag EstoqMin
// (belowMinimumStock) from the row as stored after the change, never from
// values read before: another copy of the program may have changed the stock
// meanwhile. A stock never set counts as 0. Meant to run inside a command's
// transaction; it opens one of its own when none is open, so that its writes
// are stored together or not at all. Throws DataError when no product has the
// key or a value is out of range.
void changeStock(Connection& connection, std::int64_t reg, double quantity);

}  // namespace morven
