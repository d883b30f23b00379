#pragma once

#include <QString>
#include <cstdint>

namespace morven {

class Connection;

// What became of a cash row, as stored now: still open (a credit or a debit
// not yet confirmed), confirmed by a cash closing (sealed: no screen changes
// it again), or gone (deleted by blanking or removed outright).
enum class CashRowState { Open, Confirmed, Gone };

CashRowState cashRowState(Connection& connection, std::int64_t cod);

// Why a write of the row is refused; empty while it is open.
QString cashRowRefusal(Connection& connection, std::int64_t cod);
// Throws DataError of kind Conflict with that text when the row is no longer
// open: the check of a row's write, inside its transaction.
void checkCashRowOpen(Connection& connection, std::int64_t cod);

QString cashRowConfirmedText();
QString cashRowGoneText();

}  // namespace morven
