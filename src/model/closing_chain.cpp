#include "closing_chain.h"

#include <QCryptographicHash>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <set>

#include "connection.h"
#include "dates.h"
#include "value.h"

namespace morven {

namespace {

// The columns of a confirmed row each version covers; a version's columns
// never change. Ok comes first in both; the first version leaves it out.
const char* const kSealedRow[] = {
    "Select Ok, Data, Credito, Debito, Conta1, Conta2, Conta3, Historico From Caixa Where Cod = "
    ":Cod",
    "Select Ok, Data, Doc, Historico, Obs, Conta1, Conta2, Conta3, CdFormaPagto, CdTipo, Credito, "
    "Debito From Caixa Where Cod = :Cod"};
// The closing's record: its end date, and every column for the second version.
const char* const kSealedClosing =
    "Select DataFinal, DataInicial, SaldoInicial, VrCreditos, VrDebitos, SaldoFinal, Ativo From "
    "CaixaFech Where Cod = :Cod";
const char* const kConfirmedRows = "Select count(*) From Caixa Where Ok = True";

// Each part goes in with its kind and length, so that no two different rows
// give the same bytes. The parts of a row gather in one buffer before they are
// hashed: the hash is the same as part by part, at a fraction of the cost.
void addPart(QByteArray& bytes, char kind, const char* data, qsizetype size) {
    bytes.append(kind);
    bytes.append(QByteArray::number(static_cast<qlonglong>(size)));
    bytes.append(':');
    bytes.append(data, size);
}

void addPart(QByteArray& bytes, char kind, const QByteArray& part) {
    addPart(bytes, kind, part.constData(), part.size());
}

void addNumber(QByteArray& bytes, char kind, std::int64_t n) {
    addPart(bytes, kind, QByteArray::number(static_cast<qlonglong>(n)));
}

void addCell(QByteArray& bytes, const Statement& row, int column) {
    switch (row.cellKind(column)) {
        case Statement::CellKind::Null:
            addPart(bytes, 'n', nullptr, 0);
            break;
        case Statement::CellKind::Integer:
            addNumber(bytes, 'i', row.cellInt(column));
            break;
        case Statement::CellKind::Real:
            addPart(bytes, 'r', QByteArray::number(row.cellReal(column), 'g', 17));
            break;
        default: {
            const std::string_view text = row.cellText(column);
            addPart(bytes, 't', text.data(), static_cast<qsizetype>(text.size()));
        }
    }
}

Params keyOf(const char* name, std::int64_t key) {
    return {{QString::fromLatin1(name), Value::integer(key)}};
}

struct SealParts {
    std::int64_t number = 0;
    std::int64_t closing = 0;
    QByteArray previous;  // hex hash of the closing before, empty for the first
    int version = kClosingSealVersion;
    std::int64_t confirmed = 0;  // from the second version
};

struct Digest {
    QByteArray hex;
    int missing = 0;      // rows sealed no longer in the book
    int unconfirmed = 0;  // rows sealed that are no longer confirmed
    bool closingFound = false;
    QDate closedOn;
};

// The closing's record as the seal covers it.
void addClosing(Connection& connection, QByteArray& bytes, const SealParts& seal, Digest& d) {
    std::unique_ptr<Statement> record = connection.prepare(QString::fromLatin1(kSealedClosing));
    record->bind(QStringLiteral("Cod"), Value::integer(seal.closing));
    d.closingFound = record->step();
    if (d.closingFound && record->cellKind(0) == Statement::CellKind::Text) {
        const std::string_view end = record->cellText(0);
        const auto moment =
            Dates::fromStorage(QString::fromUtf8(end.data(), static_cast<qsizetype>(end.size())));
        if (moment) d.closedOn = moment->date();
    }
    if (seal.version < 2) return;
    if (!d.closingFound) {
        addPart(bytes, 'x', nullptr, 0);
    } else {
        for (int column = 0; column < record->columnCount(); ++column)
            addCell(bytes, *record, column);
    }
    addNumber(bytes, 'k', seal.confirmed);
}

Digest digest(Connection& connection, const SealParts& seal,
              const std::vector<std::int64_t>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Digest result;
    QByteArray bytes;
    addPart(bytes, 'p', seal.previous);
    if (seal.version >= 2) addNumber(bytes, 'v', seal.version);
    addNumber(bytes, 'i', seal.number);
    addNumber(bytes, 'i', seal.closing);
    addClosing(connection, bytes, seal, result);
    hash.addData(bytes);
    const bool first = seal.version < 2;
    std::unique_ptr<Statement> row =
        connection.prepare(QString::fromLatin1(kSealedRow[first ? 0 : 1]));
    const QString key = QStringLiteral("Cod");
    for (std::int64_t cod : rows) {
        bytes.clear();
        addNumber(bytes, 'c', cod);
        row->reset();
        row->bind(key, Value::integer(cod));
        if (!row->step()) {
            addPart(bytes, 'x', nullptr, 0);
            hash.addData(bytes);
            ++result.missing;
            continue;
        }
        if (row->cellInt(0) == 0) ++result.unconfirmed;
        for (int column = first ? 1 : 0; column < row->columnCount(); ++column)
            addCell(bytes, *row, column);
        hash.addData(bytes);
        while (row->step()) {
        }
    }
    result.hex = hash.result().toHex();
    return result;
}

QString codesText(const std::vector<std::int64_t>& rows) {
    QStringList codes;
    codes.reserve(static_cast<qsizetype>(rows.size()));
    for (std::int64_t cod : rows) codes << QString::number(cod);
    return codes.join(QLatin1Char(' '));
}

std::vector<std::int64_t> codesOf(const std::string_view text) {
    std::vector<std::int64_t> rows;
    const QString codes = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const QString& part : codes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.push_back(part.toLongLong());
    return rows;
}

QByteArray bytesOf(const std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// The count of confirmed rows once a seal is made: the seal before's and the
// rows sealed now; counted in the book when the seal before has none (the
// first seal of the second version).
std::int64_t confirmedAfter(Connection& connection, std::int64_t previous, std::size_t rows) {
    const Value before = connection.scalar(
        QStringLiteral("Select Confirmados From CaixaFechSelo Where Numero = :Numero"),
        keyOf("Numero", previous));
    if (!before.isNull()) return before.toInteger() + static_cast<std::int64_t>(rows);
    return connection.scalar(QString::fromLatin1(kConfirmedRows)).toInteger();
}

}  // namespace

ClosingSeal sealCashClosing(Connection& connection, std::int64_t closing,
                            const std::vector<std::int64_t>& rows) {
    SealParts seal;
    seal.closing = closing;
    // A number whose seal was removed is never given again.
    std::int64_t last = 0;
    for (const char* table : {"CaixaFechHash", "CaixaFechSelo"})
        last = std::max(
            last,
            connection
                .scalar(QStringLiteral("Select max(Numero) From %1").arg(QLatin1String(table)))
                .toInteger());
    seal.number = last + 1;
    seal.previous = connection
                        .scalar(QStringLiteral("Select Hash From CaixaFechHash Where Numero = "
                                               ":Numero"),
                                keyOf("Numero", last))
                        .toText()
                        .toLatin1();
    seal.confirmed = confirmedAfter(connection, last, rows.size());
    const Digest sealed = digest(connection, seal, rows);
    connection.insert(
        QStringLiteral("CaixaFechHash"),
        {{QStringLiteral("Numero"), Value::integer(seal.number)},
         {QStringLiteral("CdCaixaFech"), Value::integer(closing)},
         {QStringLiteral("Hash"), Value::text(QString::fromLatin1(sealed.hex))},
         {QStringLiteral("QtdRegistros"), Value::integer(static_cast<std::int64_t>(rows.size()))},
         {QStringLiteral("Registros"), Value::text(codesText(rows))}});
    connection.insert(QStringLiteral("CaixaFechSelo"),
                      {{QStringLiteral("Numero"), Value::integer(seal.number)},
                       {QStringLiteral("Versao"), Value::integer(seal.version)},
                       {QStringLiteral("Confirmados"), Value::integer(seal.confirmed)}});
    return {seal.number, closing, sealed.hex};
}

std::optional<SealedClosing> lastSealedClosing(Connection& connection) {
    std::unique_ptr<Statement> st = connection.prepare(
        QStringLiteral("Select Numero, CdCaixaFech, Hash, Registros From CaixaFechHash Where "
                       "Numero = (Select max(Numero) From CaixaFechHash)"));
    if (!st->step()) return std::nullopt;
    return SealedClosing{{st->cellInt(0), st->cellInt(1), bytesOf(st->cellText(2))},
                         codesOf(st->cellText(3))};
}

QString sealCaption(const ClosingSeal& seal) {
    return QStringLiteral("Selo nº %1: %2")
        .arg(seal.number)
        .arg(QString::fromLatin1(seal.hash.left(16)));
}

namespace {

struct StoredSeal {
    SealParts parts;
    QByteArray hash;
    std::int64_t count = 0;
    std::vector<std::int64_t> rows;
};

// The seals, and the version and count of each of them.
std::map<std::int64_t, StoredSeal> readSeals(Connection& connection) {
    std::map<std::int64_t, StoredSeal> seals;
    std::unique_ptr<Statement> st = connection.prepare(
        QStringLiteral("Select Numero, CdCaixaFech, Hash, QtdRegistros, Registros "
                       "From CaixaFechHash Order by Numero"));
    while (st->step()) {
        StoredSeal s;
        s.parts.number = st->cellInt(0);
        s.parts.closing = st->cellInt(1);
        s.parts.version = 1;
        s.hash = bytesOf(st->cellText(2));
        s.count = st->cellInt(3);
        s.rows = codesOf(st->cellText(4));
        seals.emplace(s.parts.number, std::move(s));
    }
    st = connection.prepare(
        QStringLiteral("Select Numero, Versao, Confirmados From CaixaFechSelo Order by Numero"));
    while (st->step()) {
        auto seal = seals.find(st->cellInt(0));
        if (seal == seals.end()) continue;  // its number is reported as removed
        seal->second.parts.version = static_cast<int>(st->cellInt(1));
        seal->second.parts.confirmed = st->cellInt(2);
    }
    return seals;
}

struct ClosedPeriod {
    std::int64_t cod = 0;
    QDate end;
};

std::vector<ClosedPeriod> readClosedPeriods(Connection& connection) {
    std::vector<ClosedPeriod> closed;
    std::unique_ptr<Statement> st = connection.prepare(
        QStringLiteral("Select Cod, DataFinal From CaixaFech Where Ativo = False Order by Cod"));
    while (st->step()) {
        ClosedPeriod p{st->cellInt(0), {}};
        if (st->cellKind(1) == Statement::CellKind::Text) {
            const std::string_view end = st->cellText(1);
            const auto moment = Dates::fromStorage(
                QString::fromUtf8(end.data(), static_cast<qsizetype>(end.size())));
            if (moment) p.end = moment->date();
        }
        closed.push_back(p);
    }
    return closed;
}

std::optional<BrokenClosing> faultOf(const StoredSeal& stored, const Digest& now) {
    BrokenClosing b;
    b.number = stored.parts.number;
    b.closing = stored.parts.closing;
    b.closedOn = now.closedOn;
    b.removedRows = now.missing;
    b.version = stored.parts.version;
    if (!now.closingFound) {
        b.fault = BrokenClosing::Fault::ClosingRemoved;
        return b;
    }
    if (now.hex == stored.hash && stored.count == static_cast<std::int64_t>(stored.rows.size()))
        return std::nullopt;
    b.fault = now.missing > 0 ? BrokenClosing::Fault::RowsRemoved : BrokenClosing::Fault::Changed;
    return b;
}

// The closings made after the first one sealed that have no seal.
void addUnsealed(std::vector<BrokenClosing>& broken, const std::vector<ClosedPeriod>& closed,
                 const std::set<std::int64_t>& sealed) {
    if (sealed.empty()) return;
    for (const ClosedPeriod& p : closed) {
        if (p.cod <= *sealed.begin() || sealed.count(p.cod)) continue;
        BrokenClosing b;
        b.fault = BrokenClosing::Fault::Unsealed;
        b.closing = p.cod;
        b.closedOn = p.end;
        broken.push_back(b);
    }
}

}  // namespace

ChainCheck checkClosingChain(Connection& connection) {
    // Read in this order, so that a closing another copy commits meanwhile
    // shows as no fault: its period is not among those read, and its seal
    // and its count come after the confirmed rows were counted.
    const std::vector<ClosedPeriod> closed = readClosedPeriods(connection);
    const std::int64_t confirmed =
        connection.scalar(QString::fromLatin1(kConfirmedRows)).toInteger();
    std::map<std::int64_t, StoredSeal> seals = readSeals(connection);

    ChainCheck check;
    std::set<std::int64_t> sealedClosings;
    std::int64_t lost = 0;  // rows sealed that are gone or no longer confirmed
    std::int64_t expected = 1;
    for (auto& [number, stored] : seals) {
        for (; expected < number; ++expected) {
            BrokenClosing gap;
            gap.fault = BrokenClosing::Fault::SealRemoved;
            gap.number = expected;
            check.broken.push_back(gap);
        }
        expected = number + 1;
        check.hashes.emplace(number, stored.hash);
        sealedClosings.insert(stored.parts.closing);
        auto before = seals.find(number - 1);
        if (before != seals.end()) stored.parts.previous = before->second.hash;
        const Digest now = digest(connection, stored.parts, stored.rows);
        lost += now.missing + now.unconfirmed;
        if (auto fault = faultOf(stored, now)) check.broken.push_back(*fault);
    }
    addUnsealed(check.broken, closed, sealedClosings);
    if (!seals.empty() && seals.rbegin()->second.parts.version >= 2) {
        const std::int64_t outside = confirmed - (seals.rbegin()->second.parts.confirmed - lost);
        if (outside > 0) {
            BrokenClosing b;
            b.fault = BrokenClosing::Fault::ConfirmedOutside;
            b.count = outside;
            check.broken.push_back(b);
        }
    }
    return check;
}

QString brokenClosingText(const BrokenClosing& b) {
    using Fault = BrokenClosing::Fault;
    const QString date =
        b.closedOn.isValid() ? b.closedOn.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString head = QStringLiteral("Fechamento nº %1").arg(b.number) +
                         (date.isEmpty() ? QString() : QStringLiteral(" de ") + date);
    switch (b.fault) {
        case Fault::SealRemoved:
            return head + QStringLiteral(": o selo deste fechamento foi removido.");
        case Fault::ClosingRemoved:
            return head + QStringLiteral(": o registro do fechamento foi removido.");
        case Fault::RowsRemoved:
            return head + QStringLiteral(": %1 lançamento(s) removido(s) depois do fechamento.")
                              .arg(b.removedRows);
        case Fault::Changed:
            return head + (b.version < 2
                               ? QStringLiteral(": lançamentos alterados depois do fechamento.")
                               : QStringLiteral(": o fechamento ou seus lançamentos "
                                                "foram alterados depois do fechamento."));
        case Fault::Unsealed:
            return (date.isEmpty() ? QStringLiteral("Fechamento código %1").arg(b.closing)
                                   : QStringLiteral("Fechamento de ") + date) +
                   QStringLiteral(": não tem selo.");
        case Fault::ConfirmedOutside:
            return QStringLiteral("%1 lançamento(s) confirmado(s) fora dos fechamentos.")
                .arg(b.count);
        case Fault::CutShort:
            return (b.number > 0
                        ? QStringLiteral("Faltam fechamentos depois do nº %1").arg(b.number)
                        : QStringLiteral("Faltam todos os fechamentos")) +
                   QStringLiteral(": esta estação registrou até o nº %1.").arg(b.count);
        case Fault::NotAsRecorded:
            return QStringLiteral("O selo nº %1 não confere com o que esta estação registrou.")
                .arg(b.number);
    }
    return head;
}

}  // namespace morven
