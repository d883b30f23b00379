/*
 * Generates a small ten-year shop and tests it from the outside with SQL: table sizes, the
 * presence of open and finished rows, and the agreement between orders, cash, purchases, stock and
 * consignments. The suite fixture generates one shop that its tests share, so they must only read
 * from it. Two further tests use databases of their own, one to compare a second generation with
 * the shared shop and one to show that a bad scale is refused.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "connection.h"
#include "data_error.h"
#include "ten_year_shop.h"
#include "test_database.h"

using namespace morven;

namespace {

// A Wednesday: the current cash period holds the last days.
const QDate kLastDay(2024, 6, 12);
// The sizes expected below hold for this scale together with the last day above. Changing either
// means working out those numbers again.
constexpr double kScale = 0.01;

// One small shop for the whole suite: generating it is the slow part.
class TenYearShopTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, not before each test. A test that wrote to the
    // shop would therefore affect those after it.
    static void SetUpTestSuite() {
        shop_ = new test::TestDatabase;
        bench::generateTenYearShop(shop_->connection(), kScale, kLastDay);
    }
    // The null keeps a stale pointer from being used if the suite is set up again in the same
    // process.
    static void TearDownTestSuite() {
        delete shop_;
        shop_ = nullptr;
    }

    // The parentheses matter: the pointer is followed first, and then the arrow of TestDatabase
    // reaches the connection.
    static qint64 count(const QString& sql) { return (*shop_)->scalar(sql).toInteger(); }
    // A table name cannot be a bound parameter, so it is put into the text. Pass only literal
    // names.
    static qint64 rows(const char* table) {
        return count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
    }

    static test::TestDatabase* shop_;
};

// A static member needs this definition outside the class. It stays null until the suite is set
// up.
test::TestDatabase* TenYearShopTest::shop_ = nullptr;

// Exact checks stand for tables whose size follows directly from the scale, and ranges for those
// that vary. Orders average five items, so 1500 orders give about 7500. Ten years up to the last
// day are 3653 days, or 521.9 weeks, which explains the 522 closings.
TEST_F(TenYearShopTest, TablesHaveTheScaledSizes) {
    EXPECT_EQ(rows("Produtos"), 200);
    EXPECT_EQ(rows("Clientes"), 50);
    EXPECT_EQ(rows("Pedido"), 1500);
    EXPECT_NEAR(rows("PedidoItens"), 7500, 500);
    EXPECT_NEAR(rows("Caixa"), 10000, 1500);      // with the monthly bills, a larger share here
    // The sum is 1320, so 1170 to 1470 rows pass.
    EXPECT_NEAR(rows("Pagtos"), 600 + 720, 150);  // purchases' installments and monthly bills
    // The demonstration's own purchases (8 posted, 1 open) and 6 consignments included.
    EXPECT_NEAR(rows("Compras"), 119 + 9, 1);
    EXPECT_EQ(rows("ConsigColab"), 15 + 6);
    // About a week's closings over ten years.
    EXPECT_NEAR(rows("CaixaFech"), 522, 2);
}

TEST_F(TenYearShopTest, OrdersOfEveryStateAndOpenRowsExist) {
    // Nearly all of the 1500 orders must be paid, while the checks below need at least one row of
    // each rarer state. Without such rows, many rules of the next test would hold for lack of
    // anything to check.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Pedido WHERE Pago = 1")), 1400);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Pedido WHERE Concluido = 0")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Caixa WHERE Ok = 0")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Pagtos WHERE PgtoOk = 0")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM ConsigColab WHERE Concluido = 1")), 0);
}

// Each query counts the rows that break one rule; every count must be 0.
TEST_F(TenYearShopTest, RowsAgreeWithEachOther) {
    // Ten years back from 2024-06-12 plus one day gives 2014-06-13, so the range covers exactly
    // ten years with both ends included. The quotes are part of the string because it is pasted
    // into the SQL as a literal.
    const QString first = QStringLiteral("'%1 00:00:00'")
                              .arg(kLastDay.addYears(-10).addDays(1).toString(Qt::ISODate));
    // Ends at the last second of the day, so orders with a time on that day still count. Dates are
    // stored as ISO text, which sorts in date order, so plain comparison works.
    const QString last = QStringLiteral("'%1 23:59:59'").arg(kLastDay.toString(Qt::ISODate));
    // Most queries count offending rows, but two reach 0 another way. The rule on received orders
    // subtracts the number of distinct credit documents from the number of paid orders, and the
    // rule on the current cash period returns a truth value, 0 when both of its conditions are
    // met. In SQL a comparison with NULL is not true, so such a row is not counted, and columns
    // that may be null are tested with IS NULL or IS NOT NULL. Keep this in mind when adding a
    // rule.
    const struct {
        // Printed when the rule fails, so it states what should hold, not what went wrong. Several
        // rules compare two conditions with <>, as in (Ok = 1) <> (Saldo IS NOT NULL). Each side
        // is 0 or 1, so a row is counted when just one of them holds, which checks the rule in
        // both directions.
        const char* rule;
        // Units differ between tables: installments hold whole currency amounts and cash rows
        // ten-thousandths, so an installment of 150.25 must match a debit of 1502500, give or take
        // less than 1. Sale credits carry the order code padded to five digits, so order 42 has
        // document '00042', and the cast turns it back into 42 for the join. Period sums use
        // total(), which gives 0 for a period without rows where sum() would give NULL. In date
        // texts, characters 1 to 10 are the day and those from 12 on the time.
        QString sql;
    } rules[] = {
        {"items point at existing orders and products",
         QStringLiteral("SELECT count(*) FROM PedidoItens i LEFT JOIN Pedido p ON p.Cod = "
                        "i.CdPedido LEFT JOIN Produtos pr ON pr.Reg = i.CdItem WHERE p.Cod IS "
                        "NULL OR pr.Reg IS NULL")},
        {"items repeat their order's customer and seller",
         QStringLiteral("SELECT count(*) FROM PedidoItens i JOIN Pedido p ON p.Cod = i.CdPedido "
                        "WHERE i.CdCliente <> p.CdCliente OR i.CdVendedor <> p.CdVendedor")},
        {"items of concluded orders carry the day, the profit and the write-off",
         QStringLiteral("SELECT count(*) FROM PedidoItens i JOIN Pedido p ON p.Cod = i.CdPedido "
                        "WHERE p.Concluido = 1 AND (i.Data IS NULL OR i.VrLuc IS NULL OR "
                        "i.BaixaEstoque = 0 OR substr(i.Data, 1, 10) <> substr(p.Data, 1, 10))")},
        {"a product appears once per order",
         QStringLiteral("SELECT count(*) FROM (SELECT CdPedido, CdItem FROM PedidoItens GROUP BY "
                        "CdPedido, CdItem HAVING count(*) > 1)")},
        {"orders have existing customers, sellers and payment methods",
         QStringLiteral("SELECT count(*) FROM Pedido WHERE Data IS NULL OR CdCliente NOT IN "
                        "(SELECT Cod FROM Clientes) OR CdVendedor NOT IN (SELECT Cod FROM "
                        "Vendedor) OR CdFormaPagto NOT IN (SELECT Cod FROM FormaPagto)")},
        {"item and order totals add up",
         QStringLiteral("SELECT count(*) FROM Pedido p WHERE VrProdutos <> (SELECT sum(VrTotal) "
                        "FROM PedidoItens WHERE CdPedido = p.Cod) OR VrTotal <> VrProdutos - "
                        "VrDesconto + VrFrete")},
        {"item amounts are quantity times price",
         QStringLiteral("SELECT count(*) FROM PedidoItens WHERE abs(VrTotal - Qtd * VrUnitario) "
                        "> 0.5")},
        {"received orders are paid and inactive, others not",
         QStringLiteral("SELECT count(*) FROM Pedido WHERE Pago <> BaixaEstoque OR Pago = Ativo "
                        "OR (Pago = 1 AND Concluido = 0)")},
        {"every sale credit belongs to one received order with its total, method and seller's "
         "accounts",
         QStringLiteral("SELECT count(*) FROM Caixa c LEFT JOIN Pedido p ON p.Cod = "
                        "CAST(c.Doc AS INTEGER) LEFT JOIN Vendedor v ON v.Cod = p.CdVendedor "
                        "WHERE c.Obs = 'Vendas' AND (p.Cod IS NULL OR p.Pago = 0 OR c.Doc <> "
                        "printf('%05d', p.Cod) OR c.CdTipo <> 2 OR c.Credito <> p.VrTotal OR "
                        "c.CdFormaPagto <> p.CdFormaPagto OR c.Conta1 <> v.Conta1 OR c.Conta2 <> "
                        "v.Conta2 OR c.Conta3 <> v.Conta3 OR c.Historico <> (SELECT Nome FROM "
                        "Clientes WHERE Cod = p.CdCliente))")},
        {"every received order has its credit",
         QStringLiteral("SELECT (SELECT count(*) FROM Pedido WHERE Pago = 1) - (SELECT "
                        "count(DISTINCT Doc) FROM Caixa WHERE Obs = 'Vendas')")},
        {"cash rows have chained accounts and an existing payment method",
         QStringLiteral("SELECT count(*) FROM Caixa c WHERE NOT EXISTS (SELECT 1 FROM Conta2 WHERE "
                        "Cod = c.Conta2 AND CDConta1 = c.Conta1) OR (c.Conta3 IS NOT NULL AND "
                        "NOT EXISTS (SELECT 1 FROM Conta3 WHERE Cod = c.Conta3 AND CdConta2 = "
                        "c.Conta2)) OR c.CdFormaPagto NOT IN (SELECT Cod FROM FormaPagto)")},
        {"cash rows are credits or debits of one amount",
         QStringLiteral("SELECT count(*) FROM Caixa WHERE NOT ((CdTipo = 2 AND Credito > 0 AND "
                        "Debito IS NULL) OR (CdTipo = 3 AND Debito > 0 AND Credito IS NULL))")},
        {"cash rows are dated within the ten years, without a time",
         QStringLiteral("SELECT count(*) FROM Caixa WHERE Data < %1 OR Data > %2 OR "
                        "substr(Data, 12) <> '00:00:00'")
             .arg(first, last)},
        {"orders are dated within the ten years",
         QStringLiteral("SELECT count(*) FROM Pedido WHERE Data < %1 OR Data > %2")
             .arg(first, last)},
        {"one current cash period, the day after the last closing",
         QStringLiteral("SELECT count(*) <> 1 OR max(DataInicial) <> (SELECT date(max(DataFinal), "
                        "'+1 day') || ' 00:00:00' FROM CaixaFech) FROM CaixaFech WHERE Ativo = 1")},
        {"each period opens with the balance the one before closed with",
         QStringLiteral("SELECT count(*) FROM CaixaFech a JOIN CaixaFech b ON b.Cod = a.Cod + 1 "
                        "WHERE b.SaldoInicial <> a.SaldoFinal OR b.DataInicial <> "
                        "date(a.DataFinal, '+1 day') || ' 00:00:00'")},
        {"closed periods sum their rows, and their last row's balance is the closing one",
         QStringLiteral("SELECT count(*) FROM CaixaFech f WHERE Ativo = 0 AND (SaldoFinal <> "
                        "SaldoInicial + VrCreditos - VrDebitos OR VrCreditos <> (SELECT "
                        "total(Credito) FROM Caixa WHERE Data BETWEEN f.DataInicial AND "
                        "f.DataFinal) OR VrDebitos <> (SELECT total(Debito) FROM Caixa WHERE "
                        "Data BETWEEN f.DataInicial AND f.DataFinal) OR SaldoFinal <> (SELECT "
                        "Saldo FROM Caixa WHERE Data BETWEEN f.DataInicial AND f.DataFinal "
                        "ORDER BY Data DESC, Cod DESC LIMIT 1))")},
        {"rows are confirmed exactly up to the last closing, with a balance",
         QStringLiteral("SELECT count(*) FROM Caixa WHERE (Ok = 1) <> (Data <= (SELECT "
                        "max(DataFinal) FROM CaixaFech)) OR (Ok = 1) <> (Saldo IS NOT NULL)")},
        {"paid installments carry their payment date, others none",
         QStringLiteral("SELECT count(*) FROM Pagtos WHERE PgtoOk <> (DataPgto IS NOT NULL) OR "
                        "DataVcto < DataReg OR CdCedente NOT IN (SELECT Cod FROM Cedente)")},
        {"every paid installment has its debit on the day of payment",
         QStringLiteral("SELECT count(*) FROM Pagtos p WHERE PgtoOk = 1 AND NOT EXISTS (SELECT 1 "
                        "FROM Caixa c WHERE c.Data = p.DataPgto AND c.CdTipo = 3 AND c.Doc = "
                        "p.Doc AND c.Obs = p.Obs AND c.Conta1 = p.CdConta1 AND c.Historico = "
                        "(SELECT Nome FROM Cedente WHERE Cod = p.CdCedente) AND abs(c.Debito - "
                        "(p.Valor + p.Juros - p.Desconto) * 10000) < 1)")},
        {"purchase items point at existing purchases and products, and add up",
         QStringLiteral("SELECT count(*) FROM Compras c WHERE Valor <> (SELECT sum(VrTotal) FROM "
                        "ComprasItens WHERE CdCompra = c.Cod) OR EXISTS (SELECT 1 FROM "
                        "ComprasItens i WHERE i.CdCompra = c.Cod AND i.CdItem NOT IN (SELECT Reg "
                        "FROM Produtos))")},
        {"a product's last purchase is a posted purchase with its prices",
         QStringLiteral("SELECT count(*) FROM Produtos p WHERE DataUltCp > %1 AND NOT EXISTS "
                        "(SELECT 1 FROM ComprasItens i JOIN Compras c ON c.Cod = i.CdCompra "
                        "WHERE i.CdItem = p.Reg AND c.Data = p.DataUltCp AND c.Estok = 1 AND "
                        "i.VrUnit = p.VrUltCp AND i.VrVenda = p.VrVenda AND i.VrMin = "
                        "p.VrMinimo AND c.CdCedente = p.CdFornecedor)")
             .arg(first)},
        {"the low-stock flag and the stock value follow the stock",
         QStringLiteral("SELECT count(*) FROM Produtos WHERE EstoqMin <> (QtdEstoque < "
                        "QtdEstoqMin) OR abs(VrTotal - QtdEstoque * VrVenda) > 0.5")},
        {"consignment items belong to a consignment of theirs, or are blanked",
         QStringLiteral("SELECT count(*) FROM ConsigItem i LEFT JOIN ConsigColab c ON c.Cod = "
                        "i.CdConsig WHERE (i.CdConsig <> 0 AND (c.Cod IS NULL OR c.CdColab = 0)) "
                        "OR (i.CdConsig = 0 AND i.CdProduto <> 0)")},
        {"consignments add up their items and name an existing staff member",
         QStringLiteral("SELECT count(*) FROM ConsigColab c WHERE CdColab <> 0 AND (ValorTot <> "
                        "(SELECT sum(ValorTot) FROM ConsigItem WHERE CdConsig = c.Cod) OR "
                        "CdColab NOT IN (SELECT Cod FROM Vendedor) OR Concluido <> (DataPagto IS "
                        "NOT NULL))")},
    };
    // An EXPECT lets the loop go on after a failure, so one run reports every broken rule with its
    // number of rows.
    for (const auto& r : rules) EXPECT_EQ(count(r.sql), 0) << r.rule;
}

// The same scale and last day give the same rows.
TEST_F(TenYearShopTest, GeneratingAgainGivesTheSameShop) {
    // A second, empty database, so the shared shop stays as it is and serves as the reference.
    test::TestDatabase again;
    bench::generateTenYearShop(again.connection(), kScale, kLastDay);
    // Each query condenses a table into one line of text, with counts, totals and a maximum where
    // one is used. The product query joins the names of the 20 highest Reg values in order, so a
    // change in how names are drawn shows even when the counts agree. These are samples, so a
    // difference in a column not listed here goes unnoticed.
    const char* digests[] = {
        "SELECT count(*) || ' ' || total(VrTotal) || ' ' || max(CdCliente) FROM Pedido",
        "SELECT count(*) || ' ' || total(VrLuc) || ' ' || total(CdItem) FROM PedidoItens",
        "SELECT count(*) || ' ' || total(Credito) || ' ' || total(Debito) || ' ' || "
        "max(Historico) FROM Caixa",
        "SELECT count(*) || ' ' || total(Valor) FROM Pagtos",
        "SELECT group_concat(Nome, '|') FROM (SELECT Nome FROM Produtos ORDER BY Reg DESC LIMIT "
        "20)",
    };
    // Compared as text, without a tolerance: the generator must repeat the same amounts, not just
    // similar ones. The failing query is printed to show which table differs.
    for (const char* sql : digests)
        EXPECT_EQ(again->scalar(QString::fromLatin1(sql)).toText(),
                  (*shop_)->scalar(QString::fromLatin1(sql)).toText())
            << sql;
}

// A plain TEST with its own database, because it needs one where nothing has been generated and
// must not touch the shared shop.
TEST(TenYearShopScale, OutOfRangeIsRefusedAndNothingWritten) {
    test::TestDatabase db;
    // Covers zero, a negative scale and one that is too large. All three run against the same
    // database, so rows left behind by any of them would show in the count afterwards.
    for (double scale : {0.0, -1.0, 2.0})
        EXPECT_THROW(bench::generateTenYearShop(db.connection(), scale, kLastDay), DataError)
            << scale;
    // A fresh database has no products, so 0 here means the refusals left none behind.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Produtos")).toInteger(), 0);
}

}  // namespace
