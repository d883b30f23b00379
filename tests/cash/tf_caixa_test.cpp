#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "calculator.h"
#include "cash_book_queries.h"
#include "cash_screen_fixture.h"
#include "currency_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "menu_harness.h"
#include "page_source.h"
#include "query.h"
#include "report_test_support.h"
#include "tf_caixa.h"

using namespace morven;
using morven::test::child;
using morven::test::typeText;
using morven::test::u8;

namespace {

class CaixaTest : public test::CashScreenTest {
  protected:
    CaixaTest() {
        shop.period(QDate(2024, 3, 1), 1'000'000);  // 100,00
        first = shop.cash(QDate(2024, 3, 5), 2, 500'000);
        second = shop.cash(QDate(2024, 3, 5), 3, 300'000);
        // Confirmed and deleted rows are not listed.
        shop.cash(QDate(2024, 2, 10), 2, 999'000, true);
        shop.cash(QDate(), 1, 0);
    }
    TFCaixa* open() { return show(new TFCaixa(tab, &registry)); }
    static QString panel(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
    static QString balance(QWidget* w) { return child<CurrencyEdit>(w, "CurrencyEdit1")->text(); }

    std::int64_t first = 0, second = 0;
};

TEST_F(CaixaTest, ListsTheOpenRowsByDateAndCodeWithThePeriodBalance) {
    TFCaixa* screen = open();
    Query* rows = screen->queries().QryCaixa;
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->field(QStringLiteral("Cod")).asInteger(), second);  // on the last row
    rows->first();
    EXPECT_EQ(rows->field(QStringLiteral("Cod")).asInteger(), first);
    EXPECT_EQ(panel(screen, "Panel1"), QStringLiteral("2"));
    EXPECT_EQ(balance(screen), QStringLiteral("120,00"));  // 100 + 50 - 30
}

TEST_F(CaixaTest, ANewCreditIsOpenOffersCreditAccountsAndItsAmountFollowsTheKind) {
    TFCaixa* screen = open();
    click(screen, "ButNovoCred");
    Query* rows = screen->queries().QryCaixa;
    ASSERT_EQ(rows->state(), Dataset::State::Insert);
    EXPECT_EQ(rows->field(QStringLiteral("CdTipo")).asInteger(), 2);
    EXPECT_FALSE(rows->field(QStringLiteral("Ok")).asBoolean());
    EXPECT_TRUE(child<CurrencyEdit>(screen, "RxDBCalcEdit1")->isEnabled());
    EXPECT_FALSE(child<CurrencyEdit>(screen, "RxDBCalcEdit2")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(screen, "ButNovoDebi")->isEnabled());
    EXPECT_FALSE(child<DBGrid>(screen, "DBGrid1")->isEnabled());

    // The first level offers neutral and credit accounts while focused.
    auto* conta1 = child<DBLookupComboBox>(screen, "DBLookupConta1");
    conta1->setFocus();
    QStringList names;
    for (int i = 0; i < conta1->count(); ++i) names << conta1->itemText(i);
    EXPECT_EQ(names, (QStringList{u8("Geral"), u8("Receitas")}));
    pick(conta1, u8("Receitas"));
    // The second level: the children of the chosen account on the credit side.
    auto* conta2 = child<DBLookupComboBox>(screen, "DBLookupConta2");
    conta2->setFocus();
    names.clear();
    for (int i = 0; i < conta2->count(); ++i) names << conta2->itemText(i);
    EXPECT_EQ(names, (QStringList{u8("Balcão"), u8("Vendas")}));
    pick(conta2, u8("Vendas"));
    child<QWidget>(screen, "DBEdit3")->setFocus();
    // Leaving it, every account is listed again.
    EXPECT_EQ(screen->queries().QryConta2->recordCount(), 3);

    test::retype(child<CurrencyEdit>(screen, "RxDBCalcEdit1"), QStringLiteral("42,5"));
    auto* kind = child<DBLookupComboBox>(screen, "DBLookupComboBox1");
    pick(kind, u8("Débito"));
    EXPECT_TRUE(rows->field(QStringLiteral("Credito")).value().isNull());
    EXPECT_EQ(rows->field(QStringLiteral("Debito")).asMoney(), Money::fromUnits(425'000));
    EXPECT_TRUE(child<CurrencyEdit>(screen, "RxDBCalcEdit2")->isEnabled());
    pick(kind, u8("Crédito"));
    EXPECT_EQ(rows->field(QStringLiteral("Credito")).asMoney(), Money::fromUnits(425'000));
    EXPECT_TRUE(rows->field(QStringLiteral("Debito")).value().isNull());
}

TEST_F(CaixaTest, SavingStaysOnTheSavedRowAndTheBalanceIncludesIt) {
    TFCaixa* screen = open();
    screen->queries().QryCaixa->first();
    click(screen, "ButNovoDebi");
    Query* rows = screen->queries().QryCaixa;
    enterDate(child<QWidget>(screen, "DBDateEdit1"), QDate(2024, 3, 5));
    typeText(child<QWidget>(screen, "DBEdit3"), QStringLiteral("Aluguel"));
    pick(child<DBLookupComboBox>(screen, "DBLookupConta1"), u8("Despesas"));
    pick(child<DBLookupComboBox>(screen, "DBLookupConta2"), u8("Aluguel"));
    test::retype(child<CurrencyEdit>(screen, "RxDBCalcEdit2"), QStringLiteral("20"));
    click(screen, "ButSalvar");
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    ASSERT_EQ(rows->state(), Dataset::State::Browse);
    EXPECT_EQ(rows->recordCount(), 3);
    // Same date as the two others: listed after them, in the order stored.
    EXPECT_EQ(rows->recNo(), 3);
    EXPECT_EQ(rows->field(QStringLiteral("Historico")).asString(), QStringLiteral("Aluguel"));
    EXPECT_EQ(panel(screen, "Panel1"), QStringLiteral("3"));
    EXPECT_EQ(balance(screen), QStringLiteral("100,00"));
}

TEST_F(CaixaTest, ARowWithoutItsRequiredFieldsStaysInInsert) {
    TFCaixa* screen = open();
    click(screen, "ButNovoCred");
    Query* rows = screen->queries().QryCaixa;
    enterDate(child<QWidget>(screen, "DBDateEdit1"), QDate(2024, 3, 6));
    click(screen, "ButSalvar");
    EXPECT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(rows->state(), Dataset::State::Insert);
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 4);
}

TEST_F(CaixaTest, DeletingBlanksTheRowInPlaceAndTheShownSumsFollow) {
    TFCaixa* screen = open();
    Query* rows = screen->queries().QryCaixa;
    rows->first();
    dialogs.answer(true);
    click(screen, "ToolButton2");
    EXPECT_EQ(dialogs.lastText(), u8("Tem Certeza Que Deseja Excluir Este Registro?"));
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->field(QStringLiteral("Cod")).asInteger(), second);
    EXPECT_EQ(
        shop.value(QStringLiteral("Select count(*) From Caixa Where Cod = :k And Data Is Null "
                                  "And Doc = '0' And Historico = '0' And Obs Is Null And "
                                  "Conta1 = 0 And Conta2 = 0 And Conta3 = 0 And "
                                  "CdFormaPagto = 0 And CdTipo = 1 And Credito Is Null And "
                                  "Debito Is Null And Saldo Is Null And Ok = False"),
                   first)
            .toInteger(),
        1);
    // The count and the balance show what is stored: the credit is gone.
    EXPECT_EQ(panel(screen, "Panel1"), QStringLiteral("1"));
    EXPECT_EQ(balance(screen), QStringLiteral("70,00"));

    // No leaves the row; deleting the last row leaves the cursor on the first.
    dialogs.answer(false);
    click(screen, "ToolButton2");
    EXPECT_EQ(rows->recordCount(), 1);
    dialogs.answer(true);
    click(screen, "ToolButton2");
    EXPECT_EQ(rows->recordCount(), 0);
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where CdTipo = 1"), 3);
}

TEST_F(CaixaTest, CtrlDeleteRemovesTheRowAfterOk) {
    TFCaixa* screen = open();
    auto* grid = child<DBGrid>(screen, "DBGrid1");
    grid->setFocus();
    dialogs.answer(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 4);
    dialogs.answer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 3);
    EXPECT_EQ(
        shop.value(QStringLiteral("Select count(*) From Caixa Where Cod = :k"), second).toInteger(),
        0);
    EXPECT_EQ(screen->queries().QryCaixa->recordCount(), 1);
}

TEST_F(CaixaTest, TheReportListsTheOpenRowsWithTheBalance) {
    TFCaixa* screen = open();
    const QString pdf = db.dir() + QStringLiteral("/caixa.pdf");
    dialogs.onPreview = [&](PageSource& source) { EXPECT_TRUE(source.renderToPdf(pdf)); };
    click(screen, "ToolButton3");
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo Final: 120,00"))) << text.toStdString();
    EXPECT_EQ(text.count(u8("Lançamento")), 2);
}

TEST_F(CaixaTest, TheMenuOpensTheCashScreensAndTheClosingFromTheMovements) {
    test::MenuHarness harness(tab, {registerCashScreens});
    ASSERT_TRUE(harness.exposed());
    for (const char* item : {"Caixa1", "CaixaRecebimentos1", "CaixaFech1", "CaixaCons1"}) {
        QAction* action = harness.menu().action(QString::fromLatin1(item));
        ASSERT_TRUE(action) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
    harness.menu().action(QStringLiteral("Caixa1"))->trigger();
    auto* screen = qobject_cast<TFCaixa*>(harness.registry().instance(QStringLiteral("TFCaixa")));
    ASSERT_TRUE(screen);
    click(screen, "ToolButton1");
    EXPECT_TRUE(harness.registry().instance(QStringLiteral("TFCaixaFech")));
}

}  // namespace

namespace {

TEST_F(CaixaTest, CalculadoraWithoutAWorkingCalculatorSaysSo) {
    TFCaixa* screen = open();
    // A program that is not there cannot start; the user is told which.
    db.settings().setValue(QStringLiteral("Tools/Calculator"),
                           db.dir() + QStringLiteral("/sem-calculadora"));
    click(screen, "ToolButton7");
    EXPECT_EQ(dialogs.lastText(),
              calculatorFailedText(db.dir() + QStringLiteral("/sem-calculadora")));
}

}  // namespace
