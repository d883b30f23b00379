#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

#include "money.h"
#include "value.h"

namespace morven {

class Connection;

// One movement that another screen enters into the cash book (table
// "Caixa"): the credit of a received sale, the debit of a paid installment.
// It is stored open (Ok false, no running balance) in the current period;
// the cash closing confirms it later.
struct CashEntry {
    enum class Kind { Credit = 2, Debit = 3 };

    QDate date;                    // stored without time of day
    QString doc;                   // up to its column's length (the catalog's)
    QString historico;             // required; up to its column's length
    QString obs;                   // up to its column's length
    Value conta1, conta2, conta3;  // account codes of the three levels; null when none
    Value formaPagto;              // payment method code; null when none
    Kind kind = Kind::Credit;
    Money amount;  // Credito of a credit, Debito of a debit; stored in centavos, as shown
};

// Stores the entry with bound parameters inside the caller's transaction and
// returns its code. Refuses (DataError, nothing written) an entry without a
// description or without its first two accounts, or with a text longer than
// its column, with the messages of the cash book's own checks.
std::int64_t storeCashEntry(Connection& connection, const CashEntry& entry);

}  // namespace morven
