#pragma once

#include <QString>
#include <cstdint>

namespace morven {

class Connection;

// Whether the order is stored and still open (not concluded), as stored now:
// its header and items take writes only then.
bool isOrderOpen(Connection& connection, std::int64_t order);

// "O pedido 00012 não está mais em aberto."
QString orderNoLongerOpenText(std::int64_t order);

}  // namespace morven
