#include "cash_closing.h"

#include <algorithm>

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

QDateTime dateCell(Statement& st, int column) {
    if (st.cellKind(column) != Statement::CellKind::Text) return {};
    const std::string_view t = st.cellText(column);
    // Read as a list reads it, so that the two compare equal.
    return Value::text(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))).toDateTime();
}

void byCode(std::vector<CashClosing::ListedRow>& rows) {
    std::sort(rows.begin(), rows.end(),
              [](const CashClosing::ListedRow& a, const CashClosing::ListedRow& b) {
                  return a.cod < b.cod;
              });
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

CashClosing::CashClosing(Connection& connection, std::optional<std::int64_t> period,
                         const QDate& closingDate, std::optional<QDate> restrictedTo,
                         std::vector<ListedRow> listed)
    : CashClosing(connection, period, closingDate, restrictedTo) {
    listed_ = std::move(listed);
}

bool CashClosing::closingDateInRange(const QDate& closing) {
    return Dates::addDays(closing, 1).has_value();
}

QString CashClosing::openRowsCondition(const std::optional<QDate>& restrictedTo) {
    QString where = QStringLiteral("Where Ok = False and CdTipo in (2,3)");
    if (restrictedTo) where += QStringLiteral(" and Data <= ") + DataSql(*restrictedTo, false);
    return where;
}

std::vector<CashClosing::ListedRow> CashClosing::readOpenRows() const {
    std::unique_ptr<Statement> rows = connection().prepare(
        QStringLiteral("Select Cod, Credito, Debito, Data From Caixa ") +
        openRowsCondition(restrictedTo_) + QStringLiteral(" Order by Data, Cod"));
    // The dates matter only against a listing.
    const bool dated = listed_.has_value();
    std::vector<ListedRow> open;
    while (rows->step())
        open.push_back({rows->cellInt(0), dated ? dateCell(*rows, 3) : QDateTime(),
                        moneyCell(*rows, 1), moneyCell(*rows, 2)});
    return open;
}

QString CashClosing::listingRefusal() const {
    std::vector<ListedRow> listed = *listed_;
    std::vector<ListedRow> stored = open_;
    byCode(listed);
    byCode(stored);
    if (listed != stored) return changedSinceListedText();
    for (const ListedRow& row : listed)
        if (row.date.isValid() && row.date.date() > closingDate_) return laterThanClosingText();
    return {};
}

QString CashClosing::validate() {
    open_.clear();
    if (currentCashPeriod(connection()) != period_) return closedElsewhereText();
    if (!closingDate_.isValid()) return invalidPeriodText();
    if (!closingDateInRange(closingDate_)) return Dates::outOfRangeText();
    openingBalance_ = Money();
    start_ = QDate();
    if (period_) {
        const Params key{{QStringLiteral("Cod"), Value::integer(*period_)}};
        Value start = connection().scalar(
            QStringLiteral("Select DataInicial From CaixaFech Where Cod = :Cod"), key);
        if (!start.isNull()) start_ = start.toDateTime().date();
        if (start_.isValid() && closingDate_ < start_) return invalidPeriodText();
        openingBalance_ =
            connection()
                .scalar(QStringLiteral("Select SaldoInicial From CaixaFech Where Cod = :Cod"), key)
                .toMoney();
    }
    // Read inside the transaction: the rows confirmed are these.
    open_ = readOpenRows();
    if (listed_) {
        if (listed_->empty()) return nothingToCloseText();
        const QString refusal = listingRefusal();
        if (!refusal.isEmpty()) return refusal;
    }
    if (open_.empty()) return nothingToCloseText();
    return {};
}

void CashClosing::run() {
    totals_ = Totals();
    Money balance = openingBalance_;
    KeyedUpdate stamp(connection(), QStringLiteral("Caixa"), QStringLiteral("Cod"),
                      {QStringLiteral("Saldo")});
    for (const ListedRow& row : open_) {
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
    const int confirmed = connection().execute(QStringLiteral("Update Caixa Set Ok = True ") +
                                               openRowsCondition(restrictedTo_));
    if (confirmed != static_cast<int>(open_.size())) throw DataError(closedElsewhereText());
    totals_.rows = static_cast<int>(open_.size());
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
    sealed.reserve(open_.size());
    for (const ListedRow& row : open_) sealed.push_back(row.cod);
    seal_ = sealCashClosing(connection(), closing, sealed);
    closing_ = closing;
    connection().insert(QStringLiteral("CaixaFech"),
                        {{QStringLiteral("DataInicial"),
                          Value::dateTime(Dates::make(*Dates::addDays(closingDate_, 1)))},
                         {QStringLiteral("SaldoInicial"), Value::money(balance)},
                         {QStringLiteral("Ativo"), Value::boolean(true)}});
}

std::optional<Activity> CashClosing::activity() const {
    const QString period =
        start_.isValid()
            ? QStringLiteral("de %1 a %2").arg(activityDate(start_), activityDate(closingDate_))
            : QStringLiteral("até %1").arg(activityDate(closingDate_));
    return Activity{action::kCashClosing, QStringLiteral("CaixaFech"), closing_,
                    QStringLiteral("Período %1: %2, créditos %3, débitos %4, saldo final %5")
                        .arg(period,
                             activityCount(totals_.rows, QStringLiteral("lançamento"),
                                           QStringLiteral("lançamentos")),
                             activityMoney(totals_.credits), activityMoney(totals_.debits),
                             activityMoney(totals_.finalBalance))};
}

}  // namespace morven
