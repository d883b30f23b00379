#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "cash_balance_recompute.h"
#include "cash_closing.h"
#include "cash_screen_fixture.h"
#include "closing_anchor.h"
#include "closing_chain.h"
#include "database.h"
#include "schema.h"
#include "tf_caixa_verif.h"
#include "transaction.h"

using namespace morven;
using morven::test::child;

namespace {

// The closing of March and its rows, as the lines of the check show them.
const QString kMarchChanged = QStringLiteral(
    "Fechamento nº 1 de 31/03/2024: o fechamento ou seus lançamentos foram alterados depois do "
    "fechamento.");
const QString kOutside = QStringLiteral("1 lançamento(s) confirmado(s) fora dos fechamentos.");

// A shop with two sealed closings: March (two rows) and April (one row).
class ClosingChainTest : public test::CashScreenTest {
  protected:
    ClosingChainTest() {
        march = shop.period(QDate(2024, 3, 1), 1'000'000);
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
    QStringList lines(std::vector<BrokenClosing> broken) {
        QStringList texts;
        for (const BrokenClosing& b : broken) texts << brokenClosingText(b);
        return texts;
    }
    QStringList check() { return lines(verifyClosingChain(db.connection())); }
    QStringList checkHere() { return lines(verifyClosingChain(db.connection(), db.settings())); }
    std::int64_t closingOf(int number) {
        return shop.count(
            ("Select CdCaixaFech From CaixaFechHash Where Numero = " + std::to_string(number))
                .c_str());
    }

    std::int64_t march = 0, march1 = 0, march2 = 0, april = 0;
};

TEST_F(ClosingChainTest, EachClosingIsSealedWithTheNextNumberOverWhatItClosed) {
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash"), 2);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash h Join CaixaFech f On f.Cod = "
                         "h.CdCaixaFech Where h.Numero = 1 And h.QtdRegistros = 2 And "
                         "f.DataFinal = '2024-03-31 00:00:00'"),
              1);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash h Join CaixaFech f On f.Cod = "
                         "h.CdCaixaFech Where h.Numero = 2 And h.QtdRegistros = 1 And "
                         "f.DataFinal = '2024-04-30 00:00:00'"),
              1);
    // Of the current version, with the rows confirmed by then.
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechSelo Where (Numero = 1 And Confirmados = "
                         "2 Or Numero = 2 And Confirmados = 3) And Versao = 2"),
              2);
    // Hashes differ even though nothing else tells the seals apart.
    EXPECT_EQ(shop.count("Select count(distinct Hash) From CaixaFechHash"), 2);
    EXPECT_TRUE(check().isEmpty());
    // "Atu Saldo" rewrites the running balances, which no seal covers.
    ASSERT_TRUE(CashBalanceRecompute(db.connection()).execute().done());
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Saldo = 500000"), 1);
    EXPECT_TRUE(check().isEmpty());
}

TEST_F(ClosingChainTest, WhateverChangesAClosingOrItsRowsAfterwardsIsListed) {
    struct Case {
        const char* what;
        QStringList sql;
        QStringList lines;
    };
    const QString m1 = QString::number(march1), m2 = QString::number(march2);
    const QString closing = QString::number(march);
    const std::vector<Case> cases = {
        {"value", {"Update Caixa Set Credito = 600000 Where Cod = " + m1}, {kMarchChanged}},
        {"date",
         {"Update Caixa Set Data = '2024-03-06 00:00:00' Where Cod = " + m2},
         {kMarchChanged}},
        {"description",
         {"Update Caixa Set Historico = 'Outro' Where Cod = " + m1},
         {kMarchChanged}},
        {"account", {"Update Caixa Set Conta2 = 3 Where Cod = " + m1}, {kMarchChanged}},
        {"kind", {"Update Caixa Set CdTipo = 3 Where Cod = " + m1}, {kMarchChanged}},
        {"confirmation", {"Update Caixa Set Ok = False Where Cod = " + m1}, {kMarchChanged}},
        {"payment method",
         {"Update Caixa Set CdFormaPagto = 2 Where Cod = " + m1},
         {kMarchChanged}},
        {"document", {"Update Caixa Set Doc = '123' Where Cod = " + m1}, {kMarchChanged}},
        {"note", {"Update Caixa Set Obs = 'Nota' Where Cod = " + m1}, {kMarchChanged}},
        {"closing's totals",
         {"Update CaixaFech Set VrCreditos = 1 Where Cod = " + closing},
         {kMarchChanged}},
        {"closing's start",
         {"Update CaixaFech Set DataInicial = Null Where Cod = " + closing},
         {kMarchChanged}},
        {"closing's end",
         {"Update CaixaFech Set DataFinal = '2024-03-30 00:00:00' Where Cod = " + closing},
         {QString(kMarchChanged).replace(QStringLiteral("31/03"), QStringLiteral("30/03"))}},
        {"closing removed",
         {"Delete From CaixaFech Where Cod = " + closing},
         {QStringLiteral("Fechamento nº 1: o registro do fechamento foi removido.")}},
        {"row removed",
         {"Delete From Caixa Where Cod = " + m2},
         {QStringLiteral(
             "Fechamento nº 1 de 31/03/2024: 1 lançamento(s) removido(s) depois do fechamento.")}},
        {"later closing",
         {"Update Caixa Set Debito = 1 Where Cod = " + QString::number(april)},
         {QStringLiteral("Fechamento nº 2 de 30/04/2024: o fechamento ou seus lançamentos foram "
                         "alterados depois do fechamento.")}},
        {"first seal removed",
         {QStringLiteral("Delete From CaixaFechHash Where Numero = 1")},
         {QStringLiteral("Fechamento nº 1: o selo deste fechamento foi removido."),
          QStringLiteral("Fechamento nº 2 de 30/04/2024: o fechamento ou seus lançamentos foram "
                         "alterados depois do fechamento.")}},
        {"last seal removed",
         {QStringLiteral("Delete From CaixaFechHash Where Numero = 2"),
          QStringLiteral("Delete From CaixaFechSelo Where Numero = 2")},
         {QStringLiteral("Fechamento de 30/04/2024: não tem selo."), kOutside}},
        // Told as an older seal, it is checked the older way, and fails.
        {"version removed",
         {QStringLiteral("Delete From CaixaFechSelo Where Numero = 1")},
         {QStringLiteral(
             "Fechamento nº 1 de 31/03/2024: lançamentos alterados depois do fechamento.")}},
        {"row confirmed outside a closing",
         {QStringLiteral("Insert Into Caixa (Data, Historico, Conta1, Conta2, CdTipo, Credito, "
                         "Ok) Values ('2024-03-10 00:00:00', 'Outro', 1, 1, 2, 10000, 1)")},
         {kOutside}},
        // With no seal left, only a workstation's record tells (below).
        {"every seal removed",
         {QStringLiteral("Delete From CaixaFechHash"), QStringLiteral("Delete From CaixaFechSelo")},
         {}},
        // The running balance is "Atu Saldo"'s to rewrite.
        {"balance", {"Update Caixa Set Saldo = 0 Where Cod = " + m1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undone(db.connection());  // rolled back: each case starts untouched
        for (const QString& sql : c.sql) exec(sql);
        EXPECT_EQ(check(), c.lines);
    }
    EXPECT_TRUE(check().isEmpty());
}

TEST_F(ClosingChainTest, AWorkstationsRecordCatchesAChainCutShortOrWrittenAgain) {
    // A record of another database is none of this one's.
    test::TestDatabase elsewhere;
    recordClosingSeal(db.settings(), elsewhere.connection(), {9, 1, QByteArray(64, 'a')});
    EXPECT_TRUE(checkHere().isEmpty());
    const RecordedSeal recorded = recordedClosingSeal(db.settings());
    EXPECT_EQ(recorded.number, 2);
    EXPECT_EQ(recorded.hash, shop.value(QStringLiteral("Select Hash From CaixaFechHash Where "
                                                       "Numero = :k"),
                                        2)
                                 .toText()
                                 .toLatin1());

    const std::vector<std::int64_t> marchRows{march1, march2};
    const std::int64_t aprilClosing = closingOf(2);
    struct Case {
        const char* what;
        std::function<void()> tamper;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"last seal removed",
         [&] {
             exec(QStringLiteral("Delete From CaixaFechHash Where Numero = 2"));
             exec(QStringLiteral("Delete From CaixaFechSelo Where Numero = 2"));
         },
         {QStringLiteral("Fechamento de 30/04/2024: não tem selo."), kOutside,
          QStringLiteral("Faltam fechamentos depois do nº 1: esta estação registrou até o nº 2.")}},
        {"every seal removed",
         [&] {
             exec(QStringLiteral("Delete From CaixaFechHash"));
             exec(QStringLiteral("Delete From CaixaFechSelo"));
         },
         {QStringLiteral("Faltam todos os fechamentos: esta estação registrou até o nº 2.")}},
        // A row changed and every seal made again: the chain agrees with
        // itself, not with what this workstation saw.
        {"written again",
         [&] {
             exec("Update Caixa Set Credito = 1 Where Cod = " + QString::number(march1));
             exec(QStringLiteral("Delete From CaixaFechHash"));
             exec(QStringLiteral("Delete From CaixaFechSelo"));
             sealCashClosing(db.connection(), march, marchRows);
             sealCashClosing(db.connection(), aprilClosing, {april});
         },
         {QStringLiteral("O selo nº 2 não confere com o que esta estação registrou.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction undone(db.connection());
        c.tamper();
        EXPECT_EQ(checkHere(), c.lines);
    }
    // Nothing found wrong is recorded while something is.
    EXPECT_EQ(recordedClosingSeal(db.settings()).hash, recorded.hash);
    EXPECT_TRUE(checkHere().isEmpty());
    // A database put back from an older copy starts a new record.
    forgetRecordedClosingSeal(db.settings());
    exec(QStringLiteral("Delete From CaixaFechHash Where Numero = 2"));
    exec(QStringLiteral("Delete From CaixaFechSelo Where Numero = 2"));
    exec(QStringLiteral("Delete From Caixa Where Cod = ") + QString::number(april));
    exec(QStringLiteral("Delete From CaixaFech Where Cod > ") + QString::number(march));
    EXPECT_TRUE(checkHere().isEmpty());
    EXPECT_EQ(recordedClosingSeal(db.settings()).number, 1);
}

// The seals an older program wrote: the first version, over the rows' date,
// credit, debit, accounts and description only, and no version row.
TEST_F(ClosingChainTest, SealsOfTheFirstVersionAreCheckedOverTheirOwnColumns) {
    ASSERT_EQ(march, 2);
    ASSERT_EQ(march1, 1);
    ASSERT_EQ(closingOf(2), 3);
    exec(QStringLiteral("Delete From CaixaFechSelo"));
    exec(
        QStringLiteral("Update CaixaFechHash Set Hash = "
                       "'a38c01abc3af171603c3bc596c14adcf9efd1c410bb98a5783ce294c1110c027' Where "
                       "Numero = 1"));
    exec(
        QStringLiteral("Update CaixaFechHash Set Hash = "
                       "'cdf5dea383b2cd0f5ed610ecd2214c33c16a68b0f47063245d68807fc22f44bd' Where "
                       "Numero = 2"));
    EXPECT_TRUE(check().isEmpty());
    {
        Transaction undone(db.connection());
        exec(QStringLiteral("Update Caixa Set Doc = '123', Obs = 'Nota' Where Cod = 1"));
        EXPECT_TRUE(check().isEmpty());
        exec(QStringLiteral("Update Caixa Set Credito = 1 Where Cod = 1"));
        EXPECT_EQ(check(), QStringList{QStringLiteral("Fechamento nº 1 de 31/03/2024: lançamentos "
                                                      "alterados depois do fechamento.")});
    }
    // The chain goes on with a seal of the current version.
    const std::int64_t may = shop.cash(QDate(2024, 5, 3), 2, 100'000);
    close(QDate(2024, 5, 31), std::nullopt);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechSelo Where Numero = 3 And Versao = 2 And "
                         "Confirmados = 4"),
              1);
    EXPECT_TRUE(check().isEmpty());
    exec("Update Caixa Set Doc = '123' Where Cod = " + QString::number(may));
    EXPECT_EQ(check(), QStringList{QStringLiteral("Fechamento nº 3 de 31/05/2024: o fechamento ou "
                                                  "seus lançamentos foram alterados depois do "
                                                  "fechamento.")});
}

TEST_F(ClosingChainTest, TheScreenListsWhatNoLongerMatches) {
    auto* screen = show(new TFCaixaVerif(tab));
    auto* summary = child<QLabel>(screen, "Panel1");
    auto* list = child<QListWidget>(screen, "ListBox1");
    EXPECT_EQ(summary->text(), QStringLiteral("Todos os fechamentos conferem."));
    EXPECT_EQ(list->count(), 0);

    exec("Update Caixa Set Historico = 'Outro' Where Cod = " + QString::number(march1));
    exec("Delete From Caixa Where Cod = " + QString::number(april));
    click(screen, "ToolButton1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), kMarchChanged);
    EXPECT_EQ(list->item(1)->text(),
              QStringLiteral("Fechamento nº 2 de 30/04/2024: 1 lançamento(s) removido(s) depois "
                             "do fechamento."));
    EXPECT_EQ(summary->text(), QStringLiteral("2 fechamento(s) não conferem."));
    EXPECT_TRUE(dialogs.asked().empty());

    // Against this workstation's record of the seals it saw.
    exec(QStringLiteral("Delete From CaixaFechHash"));
    exec(QStringLiteral("Delete From CaixaFechSelo"));
    click(screen, "ToolButton1");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Faltam todos os fechamentos: esta estação registrou até o nº 2."));
}

TEST(ClosingSeals, AnOlderDatabaseGetsTheSealTablesAtUpgradeAndSealsFromThenOn) {
    test::TestDatabase db;
    {
        Connection& c = db.connection();
        c.executeNative(QStringLiteral("Drop Table CaixaFechHash"));
        c.executeNative(QStringLiteral("Drop Table CaixaFechSelo"));
        c.setSchemaVersion(2);
        c.close();
    }
    auto upgraded = Database::open(db.settings(), false);
    EXPECT_EQ(upgraded->schemaVersion(), Schema::kVersion);
    EXPECT_TRUE(upgraded->tableNames().contains(QStringLiteral("CaixaFechHash")));
    EXPECT_TRUE(upgraded->tableNames().contains(QStringLiteral("CaixaFechSelo")));
    EXPECT_TRUE(verifyClosingChain(*upgraded).empty());

    test::CashShop shop(*upgraded);
    shop.cash(QDate(2024, 3, 5), 2, 500'000);
    CashClosing closing(*upgraded, currentCashPeriod(*upgraded), QDate(2024, 3, 31), std::nullopt);
    ASSERT_EQ(closing.execute().outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash Where Numero = 1"), 1);
    EXPECT_TRUE(verifyClosingChain(*upgraded).empty());
}

}  // namespace
