#include "cash_closing_summary.h"

#include <map>

#include "closing_chain.h"
#include "connection.h"
#include "query.h"
#include "transaction.h"

namespace morven {

namespace {

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString rowCount(int rows) {
    return rows == 1 ? QStringLiteral("1 lançamento") : QStringLiteral("%1 lançamentos").arg(rows);
}

// The credits of the rows, by payment method: methods maps a row's code to
// its method (rows without one are absent).
struct MethodTally {
    std::map<std::int64_t, CashClosingSummary::MethodCredits> known;
    CashClosingSummary::MethodCredits none;

    void add(std::optional<std::int64_t> method, Money credit) {
        if (credit == Money()) return;
        CashClosingSummary::MethodCredits& m = method ? known[*method] : none;
        m.method = method;
        ++m.rows;
        m.credits += credit;
    }
    // By code, the rows without a method last; each method's name read.
    std::vector<CashClosingSummary::MethodCredits> named(Connection& connection) const {
        std::vector<CashClosingSummary::MethodCredits> list;
        for (const auto& [code, m] : known) {
            CashClosingSummary::MethodCredits shown = m;
            shown.name = connection
                             .scalar(QStringLiteral("Select Nome From FormaPagto Where Cod = :Cod"),
                                     {{QStringLiteral("Cod"), Value::integer(code)}})
                             .toText();
            if (shown.name.isEmpty())
                shown.name = QStringLiteral("Forma de pagamento %1").arg(code);
            list.push_back(shown);
        }
        if (none.rows > 0) {
            list.push_back(none);
            list.back().name = QStringLiteral("Sem forma de pagamento");
        }
        return list;
    }
};

struct StoredRow {
    std::optional<std::int64_t> method;
    Money credit;
};

// The payment method and credit of each row of the cash book the condition
// ("Where ...") selects, by the row's code.
std::map<std::int64_t, StoredRow> storedRows(Connection& connection, const QString& where) {
    Query rows(&connection, {QStringLiteral("Select Cod, CdFormaPagto, Credito"),
                             QStringLiteral("From Caixa"), where});
    rows.open();
    const int cod = rows.fieldIndex(QStringLiteral("Cod"));
    const int method = rows.fieldIndex(QStringLiteral("CdFormaPagto"));
    const int credit = rows.fieldIndex(QStringLiteral("Credito"));
    std::map<std::int64_t, StoredRow> stored;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Value m = rows.valueAt(r, method);
        stored[rows.valueAt(r, cod).toInteger()] = {
            m.isNull() ? std::nullopt : std::optional<std::int64_t>(m.toInteger()),
            rows.valueAt(r, credit).toMoney()};
    }
    return stored;
}

}  // namespace

QString CashClosingSummary::periodText() const {
    return start.isValid() ? QStringLiteral("Período: %1 a %2").arg(dayText(start), dayText(end))
                           : QStringLiteral("Período: até %1").arg(dayText(end));
}

QString CashClosingSummary::rowsText() const {
    return QStringLiteral("Lançamentos: %1").arg(rows);
}

QString CashClosingSummary::moneyText(const char* caption, Money amount) {
    return QString::fromUtf8(caption) + QStringLiteral(": ") + amount.toDisplayString();
}

QStringList CashClosingSummary::methodLines() const {
    QStringList lines;
    for (const MethodCredits& m : byMethod)
        lines << QStringLiteral("%1: %2 (%3)")
                     .arg(m.name, m.credits.toDisplayString(), rowCount(m.rows));
    return lines;
}

QString CashClosingSummary::confirmationText() const {
    QStringList lines{periodText(),
                      rowsText(),
                      moneyText("Saldo Inicial", openingBalance),
                      moneyText("Créditos", credits),
                      moneyText("Débitos", debits),
                      moneyText("Saldo Final", finalBalance)};
    const QStringList methods = methodLines();
    if (!methods.isEmpty()) {
        lines << QString() << QStringLiteral("Créditos por forma de pagamento:");
        lines << methods;
    }
    lines << QString() << QStringLiteral("Confirmar o fechamento do caixa?");
    return lines.join(QLatin1Char('\n'));
}

CashClosingPreview previewCashClosing(Connection& connection, std::optional<std::int64_t> period,
                                      const QDate& closingDate, std::optional<QDate> restrictedTo,
                                      std::vector<CashClosing::ListedRow> listed) {
    CashClosingPreview preview;
    // Read only; rolled back when it ends.
    Transaction reading(connection);
    CashClosing closing(connection, period, closingDate, restrictedTo, std::move(listed));
    preview.refusal = closing.checkStored();
    if (!preview.refusal.isEmpty()) return preview;

    CashClosingSummary& s = preview.summary;
    s.end = closingDate;
    if (period) {
        const Value start =
            connection.scalar(QStringLiteral("Select DataInicial From CaixaFech Where Cod = :Cod"),
                              {{QStringLiteral("Cod"), Value::integer(*period)}});
        if (!start.isNull()) s.start = start.toDateTime().date();
    }
    s.openingBalance = closing.openingBalance();
    s.finalBalance = s.openingBalance;
    const auto stored = storedRows(connection, CashClosing::openRowsCondition(restrictedTo));
    MethodTally tally;
    for (const CashClosing::ListedRow& row : closing.rowsToConfirm()) {
        ++s.rows;
        s.credits += row.credit;
        s.debits += row.debit;
        s.finalBalance += row.credit;
        s.finalBalance -= row.debit;
        const auto found = stored.find(row.cod);
        tally.add(found == stored.end() ? std::nullopt : found->second.method, row.credit);
    }
    s.byMethod = tally.named(connection);
    return preview;
}

CashClosingSummary closedCashSummary(Connection& connection, const SealedClosing& closing) {
    Query record(&connection, {QStringLiteral("Select *"), QStringLiteral("From CaixaFech"),
                               QStringLiteral("Where Cod = :Cod")});
    record.setParam(QStringLiteral("Cod"), Value::integer(closing.seal.closing));
    record.open();
    CashClosingSummary s;
    auto money = [&record](const char* field) {
        return record.field(QString::fromLatin1(field)).value().toMoney();
    };
    s.start = record.field(QStringLiteral("DataInicial")).asDateTime().date();
    s.end = record.field(QStringLiteral("DataFinal")).asDateTime().date();
    s.openingBalance = money("SaldoInicial");
    s.credits = money("VrCreditos");
    s.debits = money("VrDebitos");
    s.finalBalance = money("SaldoFinal");
    s.rows = static_cast<int>(closing.rows.size());

    QStringList codes;
    for (std::int64_t cod : closing.rows) codes << QString::number(cod);
    if (codes.isEmpty()) return s;
    MethodTally tally;
    for (const auto& [cod, row] : storedRows(
             connection, QStringLiteral("Where Cod in (%1)").arg(codes.join(QLatin1Char(',')))))
        tally.add(row.method, row.credit);
    s.byMethod = tally.named(connection);
    return s;
}

}  // namespace morven
