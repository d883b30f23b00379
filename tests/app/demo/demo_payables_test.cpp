/*
 * Fills one shop with fillDemoShop and checks its bills in Pagtos against the cash debits in
 * Caixa, then the open installments and the tasks. Bills and debits are matched by document and
 * payment date, and due dates are compared with today's date in its stored form.
 */
#include <gtest/gtest.h>

#include "dates.h"
#include "demo_data.h"
#include "test_database.h"

using namespace morven;

namespace {

TEST(DemoPayables, BillsSettledAndOpenWithTheirCashDebitsAndTasks) {
    test::TestDatabase db;
    fillDemoShop(db.connection(), 1);
    auto count = [&](const char* sql) { return db->scalar(QString::fromLatin1(sql)).toInteger(); };
    const QString today = Dates::toStorage(Dates::make(Dates::today()));
    const Params at{{QStringLiteral("today"), Value::text(today)}};

    // Equal counts alone would also result from two debits for one installment and none for
    // another; the query after this one rules that out by looking for paid installments without a
    // debit.
    EXPECT_GT(count("Select count(*) From Pagtos Where PgtoOk = 1"), 0);
    // Every paid installment has one cash debit, beside the till's other debits.
    EXPECT_EQ(count("Select count(*) From Caixa c Where c.CdTipo = 3 And Exists (Select 1 From "
                    "Pagtos p Where p.PgtoOk = 1 And c.Doc = p.Doc And c.Data = p.DataPgto)"),
              count("Select count(*) From Pagtos Where PgtoOk = 1"));
    EXPECT_EQ(count("Select count(*) From Pagtos p Where PgtoOk = 1 And Not Exists (Select 1 From "
                    "Caixa c Where c.Doc = p.Doc And c.Data = p.DataPgto)"),
              0);
    // Open installments ahead, and one overdue.
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pagtos Where PgtoOk = 0 And "
                                        "DataVcto < :today"),
                         at)
                  .toInteger(),
              1);
    // An installment due today counts as still ahead, since the overdue query above uses a strict
    // comparison.
    EXPECT_GT(db->scalar(QStringLiteral("Select count(*) From Pagtos Where PgtoOk = 0 And "
                                        "DataVcto >= :today"),
                         at)
                  .toInteger(),
              10);
    EXPECT_EQ(count("Select count(*) From Pagtos Where Parcela = '12/12'"), 1);
    EXPECT_GT(count("Select count(*) From Tarefas Where Realizado = 0"), 2);
    EXPECT_EQ(count("Select count(*) From Tarefas Where Realizado = 1 And DataOk Is Not Null"), 1);
}

}  // namespace
