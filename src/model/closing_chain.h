#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace morven {

class Connection;

// The seals of the cash closings. Each closing gets the next number and a
// SHA-256 hash over the previous closing's hash and the cash rows it
// confirmed (date, credit, debit, accounts, description), in the cash book's
// order; a row changed or removed afterwards no longer gives the stored hash.

// Seals the closing `closing` (its CaixaFech code) over the rows `rows` (Caixa
// codes, in the order they were confirmed), inside the caller's transaction.
void sealCashClosing(Connection& connection, std::int64_t closing,
                     const std::vector<std::int64_t>& rows);

struct BrokenClosing {
    std::int64_t number = 0;
    std::int64_t closing = 0;  // CaixaFech code
    QDate closedOn;            // invalid when the closing's record is gone
    int removedRows = 0;       // of the rows sealed, those no longer in the book
};

// Recomputes every seal over the rows as they are now; the closings whose
// hash no longer matches, in number order. A number whose seal is gone is
// reported with no closing code.
std::vector<BrokenClosing> verifyClosingChain(Connection& connection);

// One line of the verification's list: "Fechamento nº 3 de 31/03/2024: ...".
QString brokenClosingText(const BrokenClosing& broken);

inline QString allClosingsMatchText() {
    return QStringLiteral("Todos os fechamentos conferem.");
}

}  // namespace morven
