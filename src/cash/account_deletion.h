#pragma once

#include <QString>
#include <cstdint>

namespace morven {

class Connection;

// Why an account of the chart (level 1, 2 or 3) may not be deleted: it has
// accounts under it, or cash-book rows, payable installments or staff members
// are classified under it, and deleting it would leave them pointing at
// nothing. An empty text when it may be deleted.
QString accountDeletionRefusal(Connection& connection, int level, std::int64_t code,
                               const QString& name);

}  // namespace morven
