#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "cash_book_queries.h"
#include "cash_screen_fixture.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "page_source.h"
#include "query.h"
#include "report_test_support.h"
#include "spin_edit.h"
#include "tf_caixa_cons.h"

using namespace morven;
using morven::test::child;
using morven::test::u8;

namespace {

// Confirmed rows with their running balances, and one open row.
//   2024-01-10 credit 100,00 (balance 100) method 1
//   2024-02-05 debit   40,00 (balance  60) method 2
//   2024-02-29 credit  15,00 (balance  75) method 1
//   2024-03-01 credit   5,00  open
class CaixaConsTest : public test::CashScreenTest {
  protected:
    CaixaConsTest() {
        rows[0] = confirmed(QDate(2024, 1, 10), 2, 1'000'000, 1'000'000, 1);
        rows[1] = confirmed(QDate(2024, 2, 5), 3, 400'000, 600'000, 2);
        rows[2] = confirmed(QDate(2024, 2, 29), 2, 150'000, 750'000, 1);
        shop.cash(QDate(2024, 3, 1), 2, 50'000);
    }
    std::int64_t confirmed(const QDate& d, int kind, std::int64_t units, std::int64_t saldo,
                           int method) {
        std::int64_t cod = shop.cash(d, kind, units, true, Value::money(Money::fromUnits(saldo)));
        db->execute(QStringLiteral("Update Caixa Set CdFormaPagto = :m Where Cod = :c"),
                    {{QStringLiteral("m"), Value::integer(method)},
                     {QStringLiteral("c"), Value::integer(cod)}});
        return cod;
    }
    TFCaixaCons* open() { return show(new TFCaixaCons(tab)); }
    void list(TFCaixaCons* s, const QDate& from, const QDate& to, int kind = 0) {
        enterDate(child<DBDateEdit>(s, "DateEdit1"), from);
        enterDate(child<DBDateEdit>(s, "DateEdit2"), to);
        s->findChildren<QRadioButton*>()[kind]->click();
        child<QPushButton>(s, "JvBtnList")->click();
    }
    static QString money(QWidget* s, const char* name) {
        return child<CurrencyEdit>(s, name)->text();
    }

    std::int64_t rows[3] = {};
};

TEST_F(CaixaConsTest, MonthsSetTheirFirstAndLastDays) {
    TFCaixaCons* screen = open();
    EXPECT_EQ(child<SpinEdit>(screen, "RxSpinEdit1")->value(), Dates::today().year());
    EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit2")->date(), Dates::today());
    struct Case {
        int year;
        const char* month;
        QDate from, to;
    } cases[] = {
        {2024, "Fevereiro", QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {2023, "Fevereiro", QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {2023, "Abril", QDate(2023, 4, 1), QDate(2023, 4, 30)},
        {2023, "Dezembro", QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {2022, "Anual", QDate(2022, 1, 1), QDate(2022, 12, 31)},
    };
    for (const Case& c : cases) {
        test::retype(child<SpinEdit>(screen, "RxSpinEdit1"), QString::number(c.year));
        pick(child<QComboBox>(screen, "ComboBox1"), u8(c.month));
        EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit1")->date(), c.from) << c.month;
        EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit2")->date(), c.to) << c.month;
    }
}

TEST_F(CaixaConsTest, ListingShowsTheBalanceBeforeTheFirstRowAndTheListedSums) {
    TFCaixaCons* screen = open();
    Query* listed = screen->queries().QryCaixa;
    EXPECT_EQ(listed->recordCount(), 0);

    list(screen, QDate(2024, 2, 1), QDate(2024, 3, 31));
    EXPECT_EQ(listed->recordCount(), 2);  // the open row of March is not listed
    EXPECT_EQ(money(screen, "CurrencyEdit1"), QStringLiteral("100,00"));
    EXPECT_EQ(money(screen, "CurrencyEdit2"), QStringLiteral("75,00"));
    EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("2"));

    // Credits only: debits neither listed nor summed.
    list(screen, QDate(2024, 2, 1), QDate(2024, 3, 31), 1);
    EXPECT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(money(screen, "CurrencyEdit1"), QStringLiteral("60,00"));
    EXPECT_EQ(money(screen, "CurrencyEdit2"), QStringLiteral("75,00"));

    // Only open rows in the range: nothing listed, initial balance 0.
    list(screen, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(listed->recordCount(), 0);
    EXPECT_EQ(money(screen, "CurrencyEdit1"), QStringLiteral("0,00"));
}

TEST_F(CaixaConsTest, APaymentMethodNarrowsTheListAndF7EmptiesIt) {
    TFCaixaCons* screen = open();
    auto* method = child<DBLookupComboBox>(screen, "DBLookupForPagto");
    pick(method, u8("Cartão"));
    list(screen, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 1);
    method->setFocus();
    QTest::keyClick(method, Qt::Key_F7);
    EXPECT_TRUE(method->keyValue().isNull());
    list(screen, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 3);
}

TEST_F(CaixaConsTest, AReversedRangeIsRefused) {
    TFCaixaCons* screen = open();
    list(screen, QDate(2024, 3, 1), QDate(2024, 2, 1));
    EXPECT_EQ(dialogs.lastText(), u8("Período Inválido, confira as datas!"));
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 0);
}

TEST_F(CaixaConsTest, AtuSaldoRecomputesFromZeroOnlyOnYes) {
    db->execute(QStringLiteral("Update Caixa Set Saldo = 123 Where Ok = True"));
    TFCaixaCons* screen = open();
    dialogs.answer(false);
    child<QPushButton>(screen, "JvBtnAtuSaldo")->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("warning"));
    EXPECT_EQ(dialogs.lastText(), u8("Confirma a atualização dos Saldos ?"));
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Saldo = 123"), 3);
    dialogs.answer(true);
    child<QPushButton>(screen, "JvBtnAtuSaldo")->click();
    EXPECT_EQ(shop.units("Select Saldo From Caixa Where Cod = :k", rows[0]), 1'000'000);
    EXPECT_EQ(shop.units("Select Saldo From Caixa Where Cod = :k", rows[1]), 600'000);
    EXPECT_EQ(shop.units("Select Saldo From Caixa Where Cod = :k", rows[2]), 750'000);
}

TEST_F(CaixaConsTest, TheReportShowsTheBalancesOfTheListing) {
    TFCaixaCons* screen = open();
    list(screen, QDate(2024, 2, 1), QDate(2024, 3, 31));
    const QString pdf = db.dir() + QStringLiteral("/consulta.pdf");
    dialogs.onPreview = [&](PageSource& source) { EXPECT_TRUE(source.renderToPdf(pdf)); };
    click(screen, "ToolButton2");
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo Inicial: 100,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo Final: 75,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo")));
}

}  // namespace
