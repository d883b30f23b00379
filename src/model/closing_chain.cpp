#include "closing_chain.h"

#include <QCryptographicHash>
#include <QStringList>
#include <map>
#include <memory>

#include "connection.h"
#include "value.h"

namespace morven {

namespace {

// The columns of a confirmed row that the seal covers.
const char* const kSealedRow =
    "Select Data, Credito, Debito, Conta1, Conta2, Conta3, Historico From Caixa Where Cod = :Cod";
constexpr int kSealedColumns = 7;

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

void addCell(QByteArray& bytes, const Statement& row, int column) {
    switch (row.cellKind(column)) {
        case Statement::CellKind::Null:
            addPart(bytes, 'n', nullptr, 0);
            break;
        case Statement::CellKind::Integer:
            addPart(bytes, 'i', QByteArray::number(static_cast<qlonglong>(row.cellInt(column))));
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

struct Seal {
    std::int64_t closing = 0;
    QByteArray previous;  // hex hash of the closing before, empty for the first
    std::int64_t number = 0;
};

struct Digest {
    QByteArray hex;
    int missing = 0;
};

Digest digest(Connection& connection, const Seal& seal, const std::vector<std::int64_t>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray bytes;
    addPart(bytes, 'p', seal.previous);
    addPart(bytes, 'i', QByteArray::number(static_cast<qlonglong>(seal.number)));
    addPart(bytes, 'i', QByteArray::number(static_cast<qlonglong>(seal.closing)));
    hash.addData(bytes);
    Digest result;
    std::unique_ptr<Statement> row = connection.prepare(QString::fromLatin1(kSealedRow));
    const QString key = QStringLiteral("Cod");
    for (std::int64_t cod : rows) {
        bytes.clear();
        addPart(bytes, 'c', QByteArray::number(static_cast<qlonglong>(cod)));
        row->reset();
        row->bind(key, Value::integer(cod));
        if (!row->step()) {
            addPart(bytes, 'x', nullptr, 0);
            hash.addData(bytes);
            ++result.missing;
            continue;
        }
        for (int column = 0; column < kSealedColumns; ++column) addCell(bytes, *row, column);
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

std::vector<std::int64_t> codesOf(const QString& text) {
    std::vector<std::int64_t> rows;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.push_back(part.toLongLong());
    return rows;
}

}  // namespace

void sealCashClosing(Connection& connection, std::int64_t closing,
                     const std::vector<std::int64_t>& rows) {
    Seal seal;
    seal.closing = closing;
    const Value last = connection.scalar(QStringLiteral("Select max(Numero) From CaixaFechHash"));
    seal.number = last.isNull() ? 1 : last.toInteger() + 1;
    if (!last.isNull())
        seal.previous =
            connection
                .scalar(QStringLiteral("Select Hash From CaixaFechHash Where Numero = :Numero"),
                        {{QStringLiteral("Numero"), last}})
                .toText()
                .toLatin1();
    const Digest sealed = digest(connection, seal, rows);
    connection.insert(
        QStringLiteral("CaixaFechHash"),
        {{QStringLiteral("Numero"), Value::integer(seal.number)},
         {QStringLiteral("CdCaixaFech"), Value::integer(closing)},
         {QStringLiteral("Hash"), Value::text(QString::fromLatin1(sealed.hex))},
         {QStringLiteral("QtdRegistros"), Value::integer(static_cast<std::int64_t>(rows.size()))},
         {QStringLiteral("Registros"), Value::text(codesText(rows))}});
}

std::vector<BrokenClosing> verifyClosingChain(Connection& connection) {
    struct Stored {
        Seal seal;
        QByteArray hash;
        std::int64_t count = 0;
        std::vector<std::int64_t> rows;
    };
    std::map<std::int64_t, Stored> seals;
    {
        std::unique_ptr<Statement> st = connection.prepare(
            QStringLiteral("Select Numero, CdCaixaFech, Hash, QtdRegistros, Registros "
                           "From CaixaFechHash Order by Numero"));
        while (st->step()) {
            Stored s;
            s.seal.number = st->cellInt(0);
            s.seal.closing = st->cellInt(1);
            const std::string_view hash = st->cellText(2);
            s.hash = QByteArray(hash.data(), static_cast<qsizetype>(hash.size()));
            s.count = st->cellInt(3);
            const std::string_view codes = st->cellText(4);
            s.rows = codesOf(QString::fromUtf8(codes.data(), static_cast<qsizetype>(codes.size())));
            seals.emplace(s.seal.number, std::move(s));
        }
    }
    auto dateOf = [&](std::int64_t closing) {
        const Value end =
            connection.scalar(QStringLiteral("Select DataFinal From CaixaFech Where Cod = :Cod"),
                              {{QStringLiteral("Cod"), Value::integer(closing)}});
        return end.isNull() ? QDate() : end.toDateTime().date();
    };

    std::vector<BrokenClosing> broken;
    std::int64_t expected = 1;
    for (auto& [number, stored] : seals) {
        for (; expected < number; ++expected) broken.push_back({expected, 0, QDate(), 0});
        expected = number + 1;
        auto before = seals.find(number - 1);
        if (before != seals.end()) stored.seal.previous = before->second.hash;
        const Digest now = digest(connection, stored.seal, stored.rows);
        if (now.hex == stored.hash && stored.count == static_cast<std::int64_t>(stored.rows.size()))
            continue;
        broken.push_back({number, stored.seal.closing, dateOf(stored.seal.closing), now.missing});
    }
    return broken;
}

QString brokenClosingText(const BrokenClosing& broken) {
    QString head = QStringLiteral("Fechamento nº %1").arg(broken.number);
    if (broken.closing == 0)
        return head + QStringLiteral(": o selo deste fechamento foi removido.");
    if (broken.closedOn.isValid())
        head += QStringLiteral(" de ") + broken.closedOn.toString(QStringLiteral("dd/MM/yyyy"));
    if (broken.removedRows > 0)
        return head + QStringLiteral(": %1 lançamento(s) removido(s) depois do fechamento.")
                          .arg(broken.removedRows);
    return head + QStringLiteral(": lançamentos alterados depois do fechamento.");
}

}  // namespace morven
