#include <QLabel>
#include <functional>

#include "cash_book_queries.h"
#include "cash_closing.h"
#include "cash_entry_removal.h"
#include "cash_screen_fixture.h"
#include "closing_anchor.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "query.h"
#include "report_test_support.h"
#include "tf_caixa.h"
#include "tf_caixa_fech.h"

using namespace morven;
using morven::test::child;

namespace {

class CaixaFechTest : public test::CashScreenTest {
  protected:
    CaixaFechTest() {
        shop.period(QDate(2024, 3, 1), 1'000'000);         // 100,00
        c50 = shop.cash(QDate(2024, 3, 5), 2, 500'000);    // 50,00
        d30 = shop.cash(QDate(2024, 3, 5), 3, 300'000);    // 30,00
        c10 = shop.cash(QDate(2024, 3, 20), 2, 100'000);   // 10,00
        later = shop.cash(QDate(2024, 4, 2), 2, 700'000);  // after the closing date
        shop.cash(QDate(), 1, 0);                          // deleted
    }
    TFCaixaFech* open() { return show(new TFCaixaFech(tab)); }
    void enterDate(TFCaixaFech* screen, const QDate& date) {
        CashScreenTest::enterDate(child<DBDateEdit>(screen, "DateEdit1"), date);
    }
    std::int64_t saldo(std::int64_t cod) {
        return shop.units("Select Saldo From Caixa Where Cod = :k", cod);
    }
    // The kinds of what was asked, in order.
    QStringList kinds() const {
        QStringList k;
        for (const auto& a : dialogs.asked()) k << a.kind;
        return k;
    }

    std::int64_t c50 = 0, d30 = 0, c10 = 0, later = 0;
};

TEST_F(CaixaFechTest, ARestrictedClosingConfirmsTheListedRowsAndShowsTheNewPeriod) {
    TFCaixaFech* screen = open();
    EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit1")->date(), Dates::today());
    CashBookQueries& q = screen->queries();
    EXPECT_EQ(q.QryCaixa->recordCount(), 4);
    EXPECT_EQ(child<CurrencyEdit>(screen, "CurrencyEdit1")->text(), QStringLiteral("200,00"));

    enterDate(screen, QDate(2024, 3, 31));
    click(screen, "ToolButton1");
    EXPECT_EQ(q.QryCaixa->recordCount(), 3);
    EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("3"));
    // The final balance keeps the value shown on opening.
    EXPECT_EQ(child<CurrencyEdit>(screen, "CurrencyEdit1")->text(), QStringLiteral("200,00"));

    dialogs.answer(true);
    click(screen, "ToolButton2");
    ASSERT_EQ(kinds(), QStringList({"confirm", "preview"})) << dialogs.lastText().toStdString();
    EXPECT_EQ(saldo(c50), 1'500'000);
    EXPECT_EQ(saldo(d30), 1'200'000);
    EXPECT_EQ(saldo(c10), 1'300'000);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = False And VrCreditos = "
                         "600000 And VrDebitos = 300000 And SaldoFinal = 1300000 And DataFinal "
                         "= '2024-03-31 00:00:00'"),
              1);
    // The new period and the rows still open.
    EXPECT_EQ(q.QryCaixaFech->field(QStringLiteral("DataInicial")).asDateTime().date(),
              QDate(2024, 4, 1));
    EXPECT_EQ(q.QryCaixaFech->field(QStringLiteral("SaldoInicial")).asMoney(),
              Money::fromUnits(1'300'000));
    ASSERT_EQ(q.QryCaixa->recordCount(), 1);
    EXPECT_EQ(q.QryCaixa->field(QStringLiteral("Cod")).asInteger(), later);

    // The movement screen, opened again, shows the new period.
    TFCaixa* movements = show(new TFCaixa(tab, &registry));
    EXPECT_EQ(movements->queries().QryCaixa->recordCount(), 1);
    EXPECT_EQ(child<CurrencyEdit>(movements, "CurrencyEdit1")->text(), QStringLiteral("200,00"));
}

TEST_F(CaixaFechTest, RowsChangedSinceTheyWereListedAreConfirmedOnlyOnceListedAgain) {
    TFCaixaFech* screen = open();
    enterDate(screen, QDate(2024, 3, 31));
    click(screen, "ToolButton1");
    ASSERT_EQ(screen->queries().QryCaixa->recordCount(), 3);
    std::int64_t added = 0;
    // What another workstation (here the test's own connection) stores
    // while the list is shown.
    const struct {
        const char* what;
        std::function<void()> elsewhere;
    } cases[] = {
        {"two rows added, one after the closing date",
         [&] {
             added = shop.cash(QDate(2024, 3, 25), 2, 200'000);
             shop.cash(QDate(2024, 4, 5), 3, 50'000);
         }},
        {"a listed value changed",
         [&] {
             db->execute(QStringLiteral("Update Caixa Set Credito = 150000 Where Cod = :k"),
                         {{QStringLiteral("k"), Value::integer(c10)}});
         }},
        {"a listed row deleted",
         [&] { EXPECT_TRUE(CashEntryBlanking(db.connection(), d30).execute().done()); }},
    };
    auto nothingWritten = [&](const char* what) {
        EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = True"), 0) << what;
        EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 1) << what;
    };
    for (const auto& c : cases) {
        c.elsewhere();
        dialogs.clear();
        click(screen, "ToolButton2");
        EXPECT_EQ(dialogs.lastText(), CashClosing::changedSinceListedText()) << c.what;
        nothingWritten(c.what);
        click(screen, "ToolButton1");  // "Atualizar Dados"
    }
    // A closing date moved before listed rows without listing again.
    enterDate(screen, QDate(2024, 3, 10));
    click(screen, "ToolButton2");
    EXPECT_EQ(dialogs.lastText(), CashClosing::laterThanClosingText());
    nothingWritten("a closing date before listed rows");

    enterDate(screen, QDate(2024, 3, 31));
    dialogs.clear();
    dialogs.answer(true);
    click(screen, "ToolButton2");
    ASSERT_EQ(kinds(), QStringList({"confirm", "preview"})) << dialogs.lastText().toStdString();
    // Exactly what was listed, with the values listed.
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = True"), 3);
    EXPECT_EQ(saldo(c50), 1'500'000);
    EXPECT_EQ(saldo(c10), 1'650'000);
    EXPECT_EQ(saldo(added), 1'850'000);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = False And SaldoFinal = "
                         "1850000 And VrCreditos = 850000 And VrDebitos = 0"),
              1);
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = False And CdTipo in (2,3)"), 2);
}

TEST_F(CaixaFechTest, NoValidClosingDateIsRefusedOnBothButtonsAndChangesNothing) {
    struct Case {
        const char* what;
        QDate date;
        const char* button;
        QString message = CashClosing::invalidPeriodText();
    } cases[] = {
        {"empty, Atualizar Dados", QDate(), "ToolButton1"},
        {"before the start, Atualizar Dados", QDate(2024, 2, 29), "ToolButton1"},
        {"empty, Confirmar", QDate(), "ToolButton2"},
        {"before the start, Confirmar", QDate(2024, 2, 29), "ToolButton2"},
        // The next period would start on a date the program does not store.
        {"the last day, Atualizar Dados", QDate(2199, 12, 31), "ToolButton1",
         Dates::outOfRangeText()},
        {"the last day, Confirmar", QDate(2199, 12, 31), "ToolButton2", Dates::outOfRangeText()},
    };
    TFCaixaFech* screen = open();
    for (const Case& c : cases) {
        dialogs.clear();
        enterDate(screen, c.date);
        click(screen, c.button);
        ASSERT_EQ(dialogs.asked().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error")) << c.what;
        EXPECT_EQ(dialogs.lastText(), c.message) << c.what;
        EXPECT_TRUE(child<DBDateEdit>(screen, "DateEdit1")->hasFocus()) << c.what;
        EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 4) << c.what;
    }
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = True"), 0);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 1);
}

TEST_F(CaixaFechTest, TheClosingsReportPrintsTheLastClosingWithItsSeal) {
    TFCaixaFech* screen = open();
    click(screen, "ToolButton3");
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Nenhum fechamento foi feito."));

    enterDate(screen, QDate(2024, 3, 31));
    click(screen, "ToolButton1");
    dialogs.answer(true);
    click(screen, "ToolButton2");
    // The seal made here is this workstation's record.
    const RecordedSeal recorded = recordedClosingSeal(db.settings());
    EXPECT_EQ(recorded.number, 1);
    EXPECT_EQ(recorded.hash,
              shop.value(QStringLiteral("Select Hash From CaixaFechHash Where Numero = :k"), 1)
                  .toText()
                  .toLatin1());

    const QString pdf = db.dir() + QStringLiteral("/fechamento.pdf");
    dialogs.onPreview = [&](PageSource& source) { EXPECT_TRUE(source.renderToPdf(pdf)); };
    dialogs.clear();
    click(screen, "ToolButton3");
    ASSERT_EQ(dialogs.asked().size(), 1u) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("preview"));
    const QString text = test::pdfText(pdf);
    for (const QString& shown :
         {QStringLiteral("Fechamento de Caixa"), QStringLiteral("Saldo Inicial: 100,00"),
          QStringLiteral("Créditos: 60,00"), QStringLiteral("Débitos: 30,00"),
          QStringLiteral("Saldo Final: 130,00"), QStringLiteral("Período: 01/03/2024 a 31/03/2024"),
          QStringLiteral("Selo nº 1: ") + QString::fromLatin1(recorded.hash.left(16)),
          QStringLiteral("120,00")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // The confirmed rows only: the one after the closing date is still open.
    EXPECT_FALSE(text.contains(QStringLiteral("70,00"))) << text.toStdString();
}

TEST_F(CaixaFechTest, ConfirmingFirstShowsWhatTheClosingSealsNoChangesNothingYesPrintsIt) {
    // The credit of the 20th paid by card.
    db->execute(QStringLiteral("Update Caixa Set CdFormaPagto = 2 Where Cod = :k"),
                {{QStringLiteral("k"), Value::integer(c10)}});
    TFCaixaFech* screen = open();
    enterDate(screen, QDate(2024, 3, 31));
    click(screen, "ToolButton1");
    dialogs.answer(false);
    click(screen, "ToolButton2");
    ASSERT_EQ(kinds(), QStringList{"confirm"});
    const QString summary = dialogs.lastText();
    const QString byMethod[] = {test::u8("Dinheiro: 50,00 (1 lançamento)"),
                                test::u8("Cartão: 10,00 (1 lançamento)")};
    for (const QString& shown :
         {test::u8("Período: 01/03/2024 a 31/03/2024"), test::u8("Lançamentos: 3"),
          QStringLiteral("Saldo Inicial: 100,00"), test::u8("Créditos: 60,00"),
          test::u8("Débitos: 30,00"), QStringLiteral("Saldo Final: 130,00"), byMethod[0],
          byMethod[1]})
        EXPECT_TRUE(summary.contains(shown)) << shown.toStdString() << "\n"
                                             << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("70,00"))) << "a row after the closing date";
    // No: nothing confirmed, nothing closed, the list as it was.
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = True"), 0);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 1);
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 3);

    // Yes: the closing, then its report in the preview.
    const QString pdf = db.dir() + QStringLiteral("/fechamento.pdf");
    dialogs.onPreview = [&](PageSource& source) { EXPECT_TRUE(source.renderToPdf(pdf)); };
    dialogs.clear();
    dialogs.answer(true);
    click(screen, "ToolButton2");
    ASSERT_EQ(kinds(), QStringList({"confirm", "preview"})) << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.asked()[0].text, summary);
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = True"), 3);
    const QString hash =
        shop.value(QStringLiteral("Select Hash From CaixaFechHash Where Numero = :k"), 1).toText();
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    const QString text = test::pdfText(pdf);
    for (const QString& shown :
         {QStringLiteral("Fechamento de Caixa"), test::u8("Período: 01/03/2024 a 31/03/2024"),
          test::u8("Lançamentos: 3"), test::u8("Créditos: 60,00"),
          QStringLiteral("Saldo Final: 130,00"), byMethod[0], byMethod[1],
          test::u8("Selo nº 1: ") + hash.left(16)})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

TEST_F(CaixaFechTest, NothingListedNothingClosed) {
    TFCaixaFech* screen = open();
    enterDate(screen, QDate(2024, 3, 2));
    click(screen, "ToolButton1");
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 0);
    click(screen, "ToolButton2");
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.lastText(), CashClosing::nothingToCloseText());
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 1);
}

TEST_F(CaixaFechTest, AScreenOfAnotherCopyFindsThePeriodClosedAndSaysSo) {
    TFCaixaFech* screen = open();
    // Another copy of the program closes the period meanwhile.
    std::unique_ptr<Connection> other = db.openAnother();
    CashClosing elsewhere(*other, currentCashPeriod(*other), QDate(2024, 3, 31), std::nullopt);
    ASSERT_TRUE(elsewhere.execute().done());

    enterDate(screen, QDate(2024, 3, 31));
    click(screen, "ToolButton2");
    EXPECT_EQ(dialogs.lastText(), CashClosing::closedElsewhereText());
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 2);
    // The screen now shows the new period.
    EXPECT_EQ(
        screen->queries().QryCaixaFech->field(QStringLiteral("DataInicial")).asDateTime().date(),
        QDate(2024, 4, 1));
}

}  // namespace
