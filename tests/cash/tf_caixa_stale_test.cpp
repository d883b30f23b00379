// The cash book of one workstation while another copy of the program, a
// process of its own, closes the till: the rows it shows open are confirmed
// and sealed there, and no longer take a write from here.

#include <QLabel>

#include "cash_book_queries.h"
#include "cash_row_state.h"
#include "cash_screen_fixture.h"
#include "closing_chain.h"
#include "currency_edit.h"
#include "db_grid.h"
#include "other_copy.h"
#include "query.h"
#include "tf_caixa.h"

using namespace morven;
using morven::test::child;

namespace {

class CaixaStaleTest : public test::CashScreenTest {
  protected:
    CaixaStaleTest() { shop.period(QDate(2024, 3, 1), 1'000'000); }  // 100,00

    std::int64_t stored(const char* column, std::int64_t cod) {
        return shop.units((std::string("Select ") + column + " From Caixa Where Cod = :k").c_str(),
                          cod);
    }
};

TEST_F(CaixaStaleTest, ARowConfirmedByAnotherCopyIsNeitherChangedNorDeletedHere) {
    enum class Action { Save, Delete, Remove };
    const struct {
        const char* what;
        Action action;
    } cases[] = {
        {"a value typed and saved", Action::Save},
        {"deleted with the tool button", Action::Delete},
        {"removed with Ctrl+Delete", Action::Remove},
    };
    int month = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t row = shop.cash(QDate(2024, month, 5), 2, 500'000);  // 50,00
        TFCaixa* screen = show(new TFCaixa(tab, &registry));
        Query* rows = screen->queries().QryCaixa;
        ASSERT_TRUE(rows->locate(QStringLiteral("Cod"), Value::integer(row)));

        // The till is closed at another workstation meanwhile.
        const test::OtherCopyResult closed = test::runOtherCopy(
            db.dir(), {QStringLiteral("close-cash"), QDate(2024, month, 28).toString(Qt::ISODate)});
        ASSERT_EQ(closed.exitCode, 0) << closed.output.toStdString();
        const std::int64_t saldo = stored("Saldo", row);
        ASSERT_EQ(stored("Ok", row), 1);

        dialogs.clear();
        switch (c.action) {
            case Action::Save:
                test::retype(child<CurrencyEdit>(screen, "RxDBCalcEdit1"), QStringLiteral("75"));
                ASSERT_EQ(rows->state(), Dataset::State::Edit);
                click(screen, "ButSalvar");
                break;
            case Action::Delete:
                dialogs.answer(true);
                click(screen, "ToolButton2");
                break;
            case Action::Remove: {
                auto* grid = child<DBGrid>(screen, "DBGrid1");
                grid->setFocus();
                dialogs.answer(true);
                QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
                break;
            }
        }
        EXPECT_EQ(dialogs.lastText(), cashRowConfirmedText());
        // Nothing was written: the value, the balance and the seal are the closing's.
        EXPECT_EQ(stored("Credito", row), 500'000);
        EXPECT_EQ(stored("CdTipo", row), 2);
        EXPECT_EQ(stored("Saldo", row), saldo);
        EXPECT_TRUE(verifyClosingChain(db.connection()).empty());
        // The screen shows the row as stored: confirmed, so no longer listed,
        // and the new period's balance.
        EXPECT_FALSE(rows->isEditing());
        EXPECT_FALSE(rows->locate(QStringLiteral("Cod"), Value::integer(row)));
        EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("0"));
        EXPECT_EQ(child<CurrencyEdit>(screen, "CurrencyEdit1")->money(),
                  Money::fromUnits(shop.units("Select SaldoInicial From CaixaFech Where Ativo = "
                                              "True And :k > 0",
                                              1)));
        delete screen;
        ++month;
    }
}

}  // namespace
