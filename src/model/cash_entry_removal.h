#pragma once

#include <QString>
#include <cstdint>

namespace morven {

class Connection;

// Deletes an open cash row by blanking it in place: no date, document and
// description "0", no remark, accounts and payment method 0, kind 1 (deleted),
// no amounts and no balance, still open. Such a row is never listed nor
// summed again. Throws DataError when the row is no longer open (confirmed
// by a closing, or removed, in another copy of the program).
void blankCashEntry(Connection& connection, std::int64_t cod);

// Removes an open cash row from the table outright. Throws DataError when
// the row is no longer open.
void removeCashEntry(Connection& connection, std::int64_t cod);

QString cashEntryNotOpenText();

}  // namespace morven
