#include "cash_closing.h"

#include "closing_chain.h"
#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "keyed_update.h"

namespace morven {

namespace {

Money moneyCell(Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null ? Money()
                                                            : Money::fromUnits(st.cellInt(column));
}

}  // namespace

std::optional<std::int64_t> currentCashPeriod(Connection& connection) {
    Value cod = connection.scalar(QStringLiteral("Select Cod From CaixaFech Where Ativo = True"));
    if (cod.isNull()) return std::nullopt;
    return cod.toInteger();
}

CashClosing::CashClosing(Connection& connection, std::optional<std::int64_t> period,
                         const QDate& closingDate, std::optional<QDate> restrictedTo)
    : Command(connection),
      period_(period),
      closingDate_(closingDate),
      restrictedTo_(restrictedTo) {}

QString CashClosing::openRowsCondition() const {
    QString where = QStringLiteral("Where Ok = False and CdTipo in (2,3)");
    if (restrictedTo_) where += QStringLiteral(" and Data <= ") + DataSql(*restrictedTo_, false);
    return where;
}

QString CashClosing::validate() {
    if (currentCashPeriod(connection()) != period_) return closedElsewhereText();
    if (!closingDate_.isValid()) return invalidPeriodText();
    openingBalance_ = Money();
    if (period_) {
        const Params key{{QStringLiteral("Cod"), Value::integer(*period_)}};
        Value start = connection().scalar(
            QStringLiteral("Select DataInicial From CaixaFech Where Cod = :Cod"), key);
        if (!start.isNull() && closingDate_ < start.toDateTime().date()) return invalidPeriodText();
        // A money column read by a bare statement comes as its stored units.
        const Value opening = connection().scalar(
            QStringLiteral("Select SaldoInicial From CaixaFech Where Cod = :Cod"), key);
        openingBalance_ = opening.kind() == Value::Kind::Money ? opening.toMoney()
                                                               : Money::fromUnits(opening.rawInt());
    }
    const qint64 open =
        connection()
            .scalar(QStringLiteral("Select count(*) From Caixa ") + openRowsCondition())
            .toInteger();
    if (open == 0) return nothingToCloseText();
    return {};
}

void CashClosing::run() {
    totals_ = Totals();
    Money balance = openingBalance_;
    std::unique_ptr<Statement> rows =
        connection().prepare(QStringLiteral("Select Cod, Credito, Debito From Caixa ") +
                             openRowsCondition() + QStringLiteral(" Order by Data, Cod"));
    // The rows are read whole before the first one changes.
    struct Row {
        std::int64_t cod;
        Money credit, debit;
    };
    std::vector<Row> open;
    while (rows->step())
        open.push_back({rows->cellInt(0), moneyCell(*rows, 1), moneyCell(*rows, 2)});
    rows.reset();
    KeyedUpdate stamp(connection(), QStringLiteral("Caixa"), QStringLiteral("Cod"),
                      {QStringLiteral("Saldo")});
    for (const Row& row : open) {
        balance += row.credit;
        balance -= row.debit;
        totals_.credits += row.credit;
        totals_.debits += row.debit;
        stamp.add(row.cod, {Value::money(balance)});
    }
    stamp.finish();
    // The same rows, confirmed in one statement: no other copy writes while
    // this transaction holds the database, and one pass over the open rows'
    // index costs far less than a change of the flag row by row.
    const int confirmed =
        connection().execute(QStringLiteral("Update Caixa Set Ok = True ") + openRowsCondition());
    if (confirmed != static_cast<int>(open.size())) throw DataError(closedElsewhereText());
    totals_.rows = static_cast<int>(open.size());
    totals_.finalBalance = balance;

    const Value end = Value::dateTime(Dates::make(closingDate_));
    const Params closed{{QStringLiteral("DataFinal"), end},
                        {QStringLiteral("VrCreditos"), Value::money(totals_.credits)},
                        {QStringLiteral("VrDebitos"), Value::money(totals_.debits)},
                        {QStringLiteral("SaldoFinal"), Value::money(balance)}};
    std::int64_t closing = 0;
    if (period_) {
        closing = *period_;
        Params params = closed;
        params.emplace_back(QStringLiteral("Cod"), Value::integer(*period_));
        const int changed = connection().execute(
            QStringLiteral("Update CaixaFech Set DataFinal = :DataFinal, VrCreditos = :VrCreditos, "
                           "VrDebitos = :VrDebitos, SaldoFinal = :SaldoFinal, Ativo = False "
                           "Where Cod = :Cod And Ativo = True"),
            params);
        if (changed != 1) throw DataError(closedElsewhereText());
    } else {
        Params params = closed;
        params.emplace_back(QStringLiteral("SaldoInicial"), Value::money(Money()));
        params.emplace_back(QStringLiteral("Ativo"), Value::boolean(false));
        closing = connection().insert(QStringLiteral("CaixaFech"), params);
    }
    std::vector<std::int64_t> sealed;
    sealed.reserve(open.size());
    for (const Row& row : open) sealed.push_back(row.cod);
    sealCashClosing(connection(), closing, sealed);
    connection().insert(
        QStringLiteral("CaixaFech"),
        {{QStringLiteral("DataInicial"), Value::dateTime(Dates::make(closingDate_.addDays(1)))},
         {QStringLiteral("SaldoInicial"), Value::money(balance)},
         {QStringLiteral("Ativo"), Value::boolean(true)}});
}

void CashClosing::applyWithin() {
    const QString refusal = validate();
    if (!refusal.isEmpty()) throw DataError(refusal);
    run();
}

}  // namespace morven
