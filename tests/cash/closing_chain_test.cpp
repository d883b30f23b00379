#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "cash_closing.h"
#include "cash_screen_fixture.h"
#include "closing_chain.h"
#include "database.h"
#include "schema.h"
#include "tf_caixa_verif.h"
#include "transaction.h"

using namespace morven;
using morven::test::child;

namespace {

// A shop with two sealed closings: March (two rows) and April (one row).
class ClosingChainTest : public test::CashScreenTest {
  protected:
    ClosingChainTest() {
        shop.period(QDate(2024, 3, 1), 1'000'000);
        march1 = shop.cash(QDate(2024, 3, 5), 2, 500'000);
        march2 = shop.cash(QDate(2024, 3, 20), 3, 200'000);
        april = shop.cash(QDate(2024, 4, 2), 2, 700'000);
        close(QDate(2024, 3, 31), QDate(2024, 3, 31));
        close(QDate(2024, 4, 30), std::nullopt);
    }
    void close(const QDate& date, std::optional<QDate> restricted) {
        Connection& c = db.connection();
        const auto before = c.commitCount();
        CashClosing closing(c, currentCashPeriod(c), date, restricted);
        const CommandResult result = closing.execute();
        ASSERT_EQ(result.outcome, CommandResult::Outcome::Done) << result.message.toStdString();
        EXPECT_EQ(c.commitCount(), before + 1);
    }
    void exec(const QString& sql) { db.connection().execute(sql); }
    std::vector<std::int64_t> brokenNumbers() {
        std::vector<std::int64_t> numbers;
        for (const BrokenClosing& b : verifyClosingChain(db.connection()))
            numbers.push_back(b.number);
        return numbers;
    }

    std::int64_t march1 = 0, march2 = 0, april = 0;
};

TEST_F(ClosingChainTest, EachClosingIsSealedWithTheNextNumberOverTheRowsItConfirmed) {
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash"), 2);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash h Join CaixaFech f On f.Cod = "
                         "h.CdCaixaFech Where h.Numero = 1 And h.QtdRegistros = 2 And "
                         "f.DataFinal = '2024-03-31 00:00:00'"),
              1);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash h Join CaixaFech f On f.Cod = "
                         "h.CdCaixaFech Where h.Numero = 2 And h.QtdRegistros = 1 And "
                         "f.DataFinal = '2024-04-30 00:00:00'"),
              1);
    // Hashes differ even though nothing else tells the seals apart.
    EXPECT_EQ(shop.count("Select count(distinct Hash) From CaixaFechHash"), 2);
    EXPECT_TRUE(verifyClosingChain(db.connection()).empty());
}

TEST_F(ClosingChainTest, AConfirmedRowChangedOrRemovedAfterwardsBreaksOnlyItsClosing) {
    struct Case {
        const char* what;
        QString sql;
        std::vector<std::int64_t> broken;
        int removed;
    };
    const QString m1 = QString::number(march1), m2 = QString::number(march2);
    const std::vector<Case> cases = {
        {"value", "Update Caixa Set Credito = 600000 Where Cod = " + m1, {1}, 0},
        {"date", "Update Caixa Set Data = '2024-03-06 00:00:00' Where Cod = " + m2, {1}, 0},
        {"description", "Update Caixa Set Historico = 'Outro' Where Cod = " + m1, {1}, 0},
        {"account", "Update Caixa Set Conta2 = 3 Where Cod = " + m1, {1}, 0},
        {"removed", "Delete From Caixa Where Cod = " + m2, {1}, 1},
        {"later closing",
         "Update Caixa Set Debito = 1 Where Cod = " + QString::number(april),
         {2},
         0},
        {"seal removed", QStringLiteral("Delete From CaixaFechHash Where Numero = 1"), {1, 2}, 0},
        // Fields outside the seal may change.
        {"balance", "Update Caixa Set Saldo = 0 Where Cod = " + m1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undone(db.connection());  // rolled back: each case starts untouched
        exec(c.sql);
        const std::vector<BrokenClosing> broken = verifyClosingChain(db.connection());
        EXPECT_EQ(brokenNumbers(), c.broken);
        if (!broken.empty()) {
            EXPECT_EQ(broken.front().removedRows, c.removed);
        }
    }
    EXPECT_TRUE(verifyClosingChain(db.connection()).empty());
}

TEST_F(ClosingChainTest, TheScreenListsTheClosingsThatNoLongerMatch) {
    auto* screen = show(new TFCaixaVerif(tab));
    auto* summary = child<QLabel>(screen, "Panel1");
    auto* list = child<QListWidget>(screen, "ListBox1");
    EXPECT_EQ(summary->text(), QStringLiteral("Todos os fechamentos conferem."));
    EXPECT_EQ(list->count(), 0);

    exec("Update Caixa Set Historico = 'Outro' Where Cod = " + QString::number(march1));
    exec("Delete From Caixa Where Cod = " + QString::number(april));
    click(screen, "ToolButton1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Fechamento nº 1 de 31/03/2024: lançamentos alterados depois do "
                             "fechamento."));
    EXPECT_EQ(list->item(1)->text(),
              QStringLiteral("Fechamento nº 2 de 30/04/2024: 1 lançamento(s) removido(s) depois "
                             "do fechamento."));
    EXPECT_EQ(summary->text(), QStringLiteral("2 fechamento(s) não conferem."));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST(ClosingSeals, AnOlderDatabaseGetsTheSealTableAtUpgradeAndSealsFromThenOn) {
    test::TestDatabase db;
    {
        Connection& c = db.connection();
        c.executeNative(QStringLiteral("Drop Table CaixaFechHash"));
        c.setSchemaVersion(2);
        c.close();
    }
    auto upgraded = Database::open(db.settings(), false);
    EXPECT_EQ(upgraded->schemaVersion(), Schema::kVersion);
    EXPECT_TRUE(upgraded->tableNames().contains(QStringLiteral("CaixaFechHash")));
    EXPECT_TRUE(verifyClosingChain(*upgraded).empty());

    test::CashShop shop(*upgraded);
    shop.cash(QDate(2024, 3, 5), 2, 500'000);
    CashClosing closing(*upgraded, currentCashPeriod(*upgraded), QDate(2024, 3, 31), std::nullopt);
    ASSERT_EQ(closing.execute().outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash Where Numero = 1"), 1);
    EXPECT_TRUE(verifyClosingChain(*upgraded).empty());
}

}  // namespace
