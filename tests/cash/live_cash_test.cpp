// The open cash screens show what is stored: what another screen of this
// workstation writes at once, what another workstation writes at the next
// look for changes.

#include <QLabel>
#include <QPushButton>

#include "cash_book_queries.h"
#include "cash_screen_fixture.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "other_copy.h"
#include "query.h"
#include "tf_caixa.h"
#include "tf_caixa_cons.h"
#include "tf_caixa_fech.h"
#include "tf_caixa_receb.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;

namespace {

class LiveCashTest : public test::CashScreenTest {
  protected:
    LiveCashTest() {
        shop.period(QDate(2024, 3, 1), 1'000'000);       // 100,00
        c50 = shop.cash(QDate(2024, 3, 5), 2, 500'000);  // 50,00
        d30 = shop.cash(QDate(2024, 3, 6), 3, 300'000);  // 30,00
    }
    TFCaixa* openCaixa() { return show(new TFCaixa(tab, &registry)); }
    static QString text(QWidget* w, const char* name) {
        QWidget* c = child<QWidget>(w, name);
        if (auto* label = qobject_cast<QLabel*>(c)) return label->text();
        return qobject_cast<QLineEdit*>(c)->text();
    }

    std::int64_t c50 = 0, d30 = 0;
};

TEST_F(LiveCashTest, AReceiptAtTheTillShowsAtOnceInTheOpenCashBookAndItsTotals) {
    TFCaixa* book = openCaixa();
    ASSERT_EQ(text(book, "CurrencyEdit1"), QStringLiteral("120,00"));
    shop.concludedOrder({{1, 6, 250'000}});  // 150,00
    TFCaixaReceb* till = show(new TFCaixaReceb(tab));
    dialogs.answer(true);
    click(till, "ButSalvar");
    ASSERT_TRUE(dialogs.asked().size() == 1) << dialogs.lastText().toStdString();

    EXPECT_EQ(book->queries().QryCaixa->recordCount(), 3);
    EXPECT_EQ(text(book, "Panel1"), QStringLiteral("3"));
    EXPECT_EQ(text(book, "DBEdit6"), QStringLiteral("200,00"));  // credits
    EXPECT_EQ(text(book, "CurrencyEdit1"), QStringLiteral("270,00"));
}

TEST_F(LiveCashTest, ARowStoredByAnotherConnectionReachesTheOpenCashBookAtTheNextLook) {
    TFCaixa* book = openCaixa();
    // The test's own connection is not the screens'.
    shop.cash(QDate(2024, 3, 7), 3, 200'000);
    // Nothing is read before the program looks.
    EXPECT_EQ(book->queries().QryCaixa->recordCount(), 2);
    ASSERT_TRUE(test::lookUntil(tab.notices(),
                                [&] { return book->queries().QryCaixa->recordCount() == 3; }));
    EXPECT_EQ(text(book, "Panel1"), QStringLiteral("3"));
    EXPECT_EQ(text(book, "DBEdit7"), QStringLiteral("50,00"));  // debits
    EXPECT_EQ(text(book, "CurrencyEdit1"), QStringLiteral("100,00"));
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

TEST_F(LiveCashTest, AClosingByAnotherCopyShowsInTheOpenCashScreens) {
    TFCaixa* book = openCaixa();
    TFCaixaFech* closing = show(new TFCaixaFech(tab));
    TFCaixaCons* query = show(new TFCaixaCons(tab));
    enterDate(child<DBDateEdit>(query, "DateEdit1"), QDate(2024, 3, 1));
    enterDate(child<DBDateEdit>(query, "DateEdit2"), QDate(2024, 3, 31));
    child<QPushButton>(query, "JvBtnList")->click();
    ASSERT_EQ(query->queries().QryCaixa->recordCount(), 0);  // nothing confirmed yet

    const test::OtherCopyResult r =
        test::runOtherCopy(db.dir(), {QStringLiteral("close-cash"), QStringLiteral("2024-03-31")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    ASSERT_TRUE(
        test::lookUntil(tab.notices(), [&] { return book->queries().QryCaixa->isEmpty(); }));

    // The movements and the closing: the new period, no row open any more.
    for (ChildScreen* s : std::initializer_list<ChildScreen*>{book, closing}) {
        CashBookQueries& q = s == book ? book->queries() : closing->queries();
        SCOPED_TRACE(s->objectName().toStdString());
        EXPECT_EQ(q.QryCaixa->recordCount(), 0);
        EXPECT_EQ(q.QryCaixaFech->field(QStringLiteral("DataInicial")).asDateTime().date(),
                  QDate(2024, 4, 1));
        EXPECT_EQ(text(s, "DBEdit5"), QStringLiteral("120,00"));  // the opening balance
        EXPECT_EQ(text(s, "DBEdit6"), QString());                 // no credits open
        EXPECT_EQ(text(s, "Panel1"), QStringLiteral("0"));
        EXPECT_EQ(text(s, "CurrencyEdit1"), QStringLiteral("120,00"));
    }
    // The query's listing on the same selection: the rows confirmed, with their balances.
    Query* confirmed = query->queries().QryCaixa;
    ASSERT_EQ(confirmed->recordCount(), 2);
    confirmed->last();
    EXPECT_EQ(confirmed->field(QStringLiteral("Saldo")).asMoney(), Money::fromUnits(1'200'000));
    EXPECT_EQ(text(query, "CurrencyEdit1"), QStringLiteral("100,00"));
    EXPECT_EQ(text(query, "CurrencyEdit2"), QStringLiteral("120,00"));
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

TEST_F(LiveCashTest, ARowBeingEditedKeepsWhatIsTypedAndIsReadAgainOnceSavedOrCancelled) {
    const struct {
        const char* what;
        const char* button;
        const char* stored;  // the description stored afterwards
    } cases[] = {{"cancelled", "ButCancelar", "Lançamento"}, {"saved", "ButSalvar", "Troco"}};
    int rows = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFCaixa* book = openCaixa();
        Query* list = book->queries().QryCaixa;
        ASSERT_TRUE(list->locate(QStringLiteral("Cod"), Value::integer(c50)));
        auto* historico = child<QLineEdit>(book, "DBEdit3");
        retype(historico, QStringLiteral("Troco"));
        ASSERT_EQ(list->state(), Dataset::State::Edit);

        // Another workstation stores a row meanwhile.
        shop.cash(QDate(2024, 3, 8), 2, 10'000);
        ++rows;
        ASSERT_TRUE(test::lookUntil(tab.notices(), [&] { return book->refreshWaiting(); }));
        EXPECT_EQ(list->state(), Dataset::State::Edit);
        EXPECT_EQ(historico->text(), QStringLiteral("Troco"));
        EXPECT_EQ(list->recordCount(), rows - 1);

        click(book, c.button);
        QCoreApplication::processEvents();
        EXPECT_FALSE(book->refreshWaiting());
        EXPECT_EQ(list->recordCount(), rows);
        EXPECT_EQ(text(book, "Panel1"), QString::number(rows));
        EXPECT_EQ(list->field(QStringLiteral("Cod")).asInteger(), c50);
        EXPECT_EQ(historico->text(), test::u8(c.stored));
        EXPECT_EQ(
            shop.value(QStringLiteral("Select Historico From Caixa Where Cod = :k"), c50).toText(),
            test::u8(c.stored));
        delete book;
    }
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

}  // namespace
