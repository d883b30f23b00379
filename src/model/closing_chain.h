#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace morven {

class Connection;

// The seals of the cash closings. Each closing gets the next number and a
// SHA-256 hash over the previous closing's hash and what it closed; a row or
// a closing changed or removed afterwards no longer gives the stored hash.
//
// What a seal covers is told by its version, stored with it (table
// CaixaFechSelo; a seal without one is of the first version):
//  1: the rows it confirmed: date, credit, debit, accounts, description;
//  2: every column of the rows it confirmed but the running balance (which
//     "Atu Saldo" rewrites), every column of the closing's record, and the
//     count of confirmed rows of the cash book once it was made, so that a
//     row confirmed later by other means than a closing shows.
// A seal is always checked over the columns of its own version.
constexpr int kClosingSealVersion = 2;

struct ClosingSeal {
    std::int64_t number = 0;
    std::int64_t closing = 0;  // CaixaFech code
    QByteArray hash;           // 64 hex digits
};

// Seals the closing `closing` (its CaixaFech code, its record already
// written) over the rows `rows` (Caixa codes, confirmed, in the order they
// were confirmed), inside the caller's transaction.
ClosingSeal sealCashClosing(Connection& connection, std::int64_t closing,
                            const std::vector<std::int64_t>& rows);

// The seal with the highest number, if any, and the codes of the rows it
// covers.
struct SealedClosing {
    ClosingSeal seal;
    std::vector<std::int64_t> rows;
};
std::optional<SealedClosing> lastSealedClosing(Connection& connection);

// "Selo nº 12: 0123456789abcdef": the number and the first 16 hex digits of
// the hash, as the closing report prints them.
QString sealCaption(const ClosingSeal& seal);

struct BrokenClosing {
    enum class Fault {
        Changed,           // the closing or its rows no longer give its seal
        RowsRemoved,       // removedRows of the rows sealed are gone
        ClosingRemoved,    // the closing's record is gone
        SealRemoved,       // a number of the chain has no seal
        Unsealed,          // a closing made after the first seal has none
        ConfirmedOutside,  // `count` confirmed rows no closing confirmed
        CutShort,          // this workstation saw seal nº `count`; `number` is the last stored
        NotAsRecorded,     // seal nº `number` is not the one this workstation saw
    };
    Fault fault = Fault::Changed;
    std::int64_t number = 0;   // the seal's; 0 for a closing without one
    std::int64_t closing = 0;  // CaixaFech code, when known
    QDate closedOn;            // invalid when unknown
    int removedRows = 0;
    int version = kClosingSealVersion;
    std::int64_t count = 0;
};

// The chain as stored, checked: every seal recomputed over the rows and
// closings as they are now (in number order), the closings and confirmed
// rows no seal accounts for after them, and the hash of every seal stored.
struct ChainCheck {
    std::vector<BrokenClosing> broken;
    std::map<std::int64_t, QByteArray> hashes;  // by number
};
ChainCheck checkClosingChain(Connection& connection);

inline std::vector<BrokenClosing> verifyClosingChain(Connection& connection) {
    return checkClosingChain(connection).broken;
}

// One line of the verification's list: "Fechamento nº 3 de 31/03/2024: ...".
QString brokenClosingText(const BrokenClosing& broken);

inline QString allClosingsMatchText() {
    return QStringLiteral("Todos os fechamentos conferem.");
}

}  // namespace morven
