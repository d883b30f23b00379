/*
 * Fills one fresh shop with fillDemoShop at factor 1 and asks the database whether its cash
 * periods, till rows and orders agree with one another. The queries come in two kinds: some count
 * rows that must be there, the others look for rows that break a rule and must find 0.
 */
#include <gtest/gtest.h>

#include "demo_data.h"
#include "test_database.h"

using namespace morven;

namespace {

qint64 count(test::TestDatabase& db, const char* sql) {
    return db->scalar(QString::fromUtf8(sql)).toInteger();
}

TEST(DemoCashTest, ClosedMonthsChainTheirBalancesAndTheCurrentMonthIsOpen) {
    test::TestDatabase db;
    fillDemoShop(db.connection(), 1);
    EXPECT_EQ(count(db, "Select count(*) From CaixaFech Where Ativo = True"), 1);
    // The query after this one takes any later period as the successor, closed or open. The newest
    // closed period is therefore matched by the open one, whose SaldoInicial must carry its
    // SaldoFinal on.
    EXPECT_EQ(count(db, "Select count(*) From CaixaFech Where Ativo = False"), 3);
    // Each closed period's closing balance opens the next one.
    EXPECT_EQ(count(db,
                    "Select count(*) From CaixaFech a Where Ativo = False And Not Exists "
                    "(Select 1 From CaixaFech b Where b.Cod > a.Cod And b.SaldoInicial = "
                    "a.SaldoFinal)"),
              0);
    EXPECT_EQ(count(db,
                    "Select count(*) From CaixaFech Where Ativo = False And SaldoFinal <> "
                    "SaldoInicial + VrCreditos - VrDebitos"),
              0);
    EXPECT_GT(count(db, "Select count(*) From Caixa Where Ok = True And Saldo Is Not Null"), 50);
    EXPECT_EQ(count(db, "Select count(*) From Caixa Where Ok = True And Saldo Is Null"), 0);
    // The till received some of the demonstration's sales and others wait there.
    EXPECT_GT(count(db, "Select count(*) From Pedido Where Concluido = True And Pago = True"), 0);
    EXPECT_GT(count(db, "Select count(*) From Pedido Where Concluido = True And Pago = False"), 0);
    // Every open row belongs to the current period.
    EXPECT_EQ(count(db,
                    "Select count(*) From Caixa c, CaixaFech f Where f.Ativo = True And "
                    "c.Ok = False And c.Data < f.DataInicial"),
              0);
}

}  // namespace
