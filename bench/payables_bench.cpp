/*
 * Times the payables work on a temporary copy of the shop. measurePayables opens one connection
 * and runs the writing part first: bills of 72 installments are entered, then open installments
 * are settled. Next come the reading queries, on that same connection, so they also see the rows
 * the first part wrote. A refused entry or settlement throws DataError and ends the measurement,
 * so no figure is printed for work that was not done.
 */
#include "payables_bench.h"

#include <QFile>
#include <cstdio>

#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "installment_settlement.h"
#include "installments.h"
#include "payment_selection.h"
#include "query.h"
#include "server_copy.h"
#include "settings.h"
#include "table.h"

namespace morven::bench {

namespace {

// The bill each entry run writes. The lowest Cod of each lookup table is used, so that the keys
// exist in whatever shop is measured. Dates are relative to today: on 15 March 2024 the bill is
// registered on 14 February and first due on 14 March, so its first installment is already
// overdue. The doc text is what the settlement part later searches for.
InstallmentBill seventyTwo(Connection& c) {
    InstallmentBill bill;
    bill.count = 72;
    bill.period = DuePeriod::Month;
    bill.doc = QStringLiteral("BENCH72");
    bill.creditor = c.scalar(QStringLiteral("Select Min(Cod) From Cedente"));
    bill.account1 = c.scalar(QStringLiteral("Select Min(Cod) From Conta1"));
    bill.account2 = c.scalar(QStringLiteral("Select Min(Cod) From Conta2"));
    bill.paymentMethod = c.scalar(QStringLiteral("Select Min(Cod) From FormaPagto"));
    bill.registered = Dates::today().addDays(-30);
    bill.firstDue = Dates::today().addDays(-1);
    bill.value = 123.45;
    return bill;
}

void measureEntryAndSettlement(Connection& c) {
    std::uint64_t commits = 0;
    printSeconds("payables_72_installments_seconds", bestOf({}, [&] {
                     const std::uint64_t before = c.commitCount();
                     // The bill is built inside the timed work, so its four lookups count in the
                     // seconds. Each run writes another bill with the same doc.
                     InstallmentEntry entry(c, seventyTwo(c));
                     if (!entry.execute().done()) throw DataError(QStringLiteral("72 parcelas"));
                     // Overwritten by every run: the count printed is that of the last one, not a
                     // sum.
                     commits = c.commitCount() - before;
                 }));
    printCount("payables_72_installments_commits", commits);

    // The screen's list of open installments, then one saved with a payment date.
    Query open(&c, {QStringLiteral("Select *"), QStringLiteral("From Pagtos"),
                    QStringLiteral("Where PgtoOk = False")});
    open.setFilter(QStringLiteral("PgtoOk=False"));
    open.setSort(QStringLiteral("DataVcto"));
    printSeconds("payables_open_list_seconds", timeOnce([&] { open.open(); }));
    printCount("payables_open_list_rows", static_cast<std::size_t>(open.recordCount()));
    printSeconds(
        "payables_settlement_seconds",
        bestOf(
            [&] {
                // Preparation of a run: the cursor is put on an installment written above and the
                // row is left in edit with its payment date set but not posted. The settlement
                // then receives the dataset in that state, as from the screen.
                if (!open.locate(QStringLiteral("Doc"), Value::text(QStringLiteral("BENCH72"))))
                    throw DataError(QStringLiteral("Sem parcela aberta do teste."));
                open.edit();
                open.field(QStringLiteral("DataPgto")).setAsDateTime(Dates::make(Dates::today()));
            },
            [&] {
                const std::uint64_t before = c.commitCount();
                InstallmentSettlement settlement(c, open, Dates::today());
                if (!settlement.execute().done())
                    throw DataError(QStringLiteral("Baixa recusada."));
                commits = c.commitCount() - before;
            }));
    printCount("payables_settlement_commits", commits);
}

// The list and totals queries of a screen for one selection line.
void measureQuery(Connection& c, const char* name, const QString& line) {
    // Both queries share the same selection line, so the totals cover exactly the rows listed.
    Query list(&c, {QStringLiteral("Select *"), QStringLiteral("From Pagtos"), line,
                    QStringLiteral("Order by DataVcto")});
    Query totals(&c, {QStringLiteral("Select Sum(Valor), Sum(Juros), Sum(Desconto)"),
                      QStringLiteral("From Pagtos"), line});
    printSeconds(std::string(name) + "_seconds", bestOf(
                                                     [&] {
                                                         // Closed before each run, so that the timed part
                                                         // opens both queries again.
                                                         list.close();
                                                         totals.close();
                                                     },
                                                     [&] {
                                                         list.open();
                                                         totals.open();
                                                     }));
    // The list is still open from the last run, so its rows can be counted without another query.
    printCount(std::string(name) + "_rows", static_cast<std::size_t>(list.recordCount()));
}

void measureQueries(Connection& c) {
    // The last complete calendar year: any day of 2024 gives 2023.
    const int year = Dates::today().year() - 1;
    auto [start, end] = monthRange(year, 0);
    measureQuery(c, "payables_query_general_year",
                 selectionLine(QString(), 0, start, end, PaymentState::All, true));
    // The creditor with the most rows in the whole table, to measure a heavy case. The bills
    // entered earlier on this copy count too.
    const qint64 creditor = c.scalar(QStringLiteral("Select CdCedente From Pagtos Group By "
                                                    "CdCedente Order By count(*) Desc Limit 1"))
                                .toInteger();
    measureQuery(
        c, "payables_query_supplier_year",
        selectionLine(QStringLiteral("CdCedente"), creditor, start, end, PaymentState::All, true));
    const qint64 account = c.scalar(QStringLiteral("Select CdConta2 From Pagtos Group By "
                                                   "CdConta2 Order By count(*) Desc Limit 1"))
                               .toInteger();
    measureQuery(
        c, "payables_query_account_year",
        selectionLine(QStringLiteral("CdConta2"), account, start, end, PaymentState::All, false));
}

}  // namespace

void measurePayables(const QString& dir) {
    // Declared first and so destroyed last: the connection closes before the copy goes.
    const ShopCopy copy(dir);
    Settings settings(copy.dir());
    auto connection = Database::open(settings, false);
    measureEntryAndSettlement(*connection);
    measureQueries(*connection);
}

}  // namespace morven::bench
