// The till brought up by a conclusion at the counter, in the main window:
// it shows the order just concluded, and a receipt is told on the main
// window's status bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <memory>

#include "area_screens.h"
#include "cash_shop.h"
#include "child_screen.h"
#include "currency_edit.h"
#include "db_grid.h"
#include "menu_harness.h"
#include "other_copy.h"
#include "query.h"
#include "screen_names.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;

namespace {

class TillAfterConclusion : public ::testing::Test {
  protected:
    TillAfterConclusion() {
        waiting = shop.concludedOrder({{1, 6, 250'000}});  // 150,00
        // At the counter, the first shown first: 6,00 and 2,00.
        first = shop.openOrder({{2, 3, 20'000}});
        second = shop.openOrder({{2, 1, 20'000}});
    }
    ~TillAfterConclusion() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChildScreen* openFromMenu(const char* item, const QString& className) {
        QAction* action = harness->menu().action(QString::fromLatin1(item));
        EXPECT_TRUE(action) << item;
        if (action) action->trigger();
        return harness->registry().instance(className);
    }
    static void click(QWidget* screen, const char* button) {
        child<QToolButton>(screen, button)->click();
    }
    // Concludes the order the order screen shows, by its button.
    void concludeAtTheCounter() {
        ChildScreen* counter = openFromMenu("Pedidos1", screen::TFPedido);
        ASSERT_TRUE(counter);
        dialogs.answer(true);
        click(counter, "ButConcluir");
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Concluir Pedido ?"));
    }
    ChildScreen* till() const { return harness->registry().instance(screen::TFCaixaReceb); }
    std::int64_t shownOrder() const {
        return till()
            ->findChild<Dataset*>(QStringLiteral("TbPedido"))
            ->field(QStringLiteral("Cod"))
            .asInteger();
    }

    test::TestDatabase db;
    test::CashShop shop{db.connection()};
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::MenuHarness> harness = std::make_unique<test::MenuHarness>(
        tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});
    std::int64_t waiting = 0, first = 0, second = 0;
};

TEST_F(TillAfterConclusion, TheTillShowsTheOrderJustConcludedWhetherItWasClosedOrOpen) {
    const struct {
        const char* what;
        std::int64_t order;
        const char* total;
    } cases[] = {{"the till closed", first, "6,00"}, {"the till open", second, "2,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (till()) {
            // The cashier was on the order waiting before, a payment typed.
            auto* grid = child<DBGrid>(till(), "DBGrid1");
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 1)).center());
            ASSERT_EQ(shownOrder(), waiting);
            test::retype(child<CurrencyEdit>(till(), "CurrencyEdit1"), QStringLiteral("200"));
        }
        concludeAtTheCounter();
        ASSERT_TRUE(till());
        EXPECT_EQ(shownOrder(), c.order);
        EXPECT_EQ(child<QLabel>(till(), "DBText1")->text(), test::u8("José da Silva"));
        EXPECT_EQ(child<QLineEdit>(till(), "DBEdit1")->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(child<CurrencyEdit>(till(), "CurrencyEdit1")->money(), Money());
        EXPECT_EQ(child<CurrencyEdit>(till(), "CurrencyEdit2")->money(), Money());
    }

    // An order concluded at another workstation is listed without taking
    // the cashier away from the order shown.
    const std::int64_t elsewhere = shop.openOrder({{1, 1, 250'000}});
    shop.conclude(elsewhere);
    Dataset* orders = till()->findChild<Dataset*>(QStringLiteral("TbPedido"));
    ASSERT_TRUE(test::lookUntil(tab.notices(), [&] { return orders->recordCount() == 4; }));
    EXPECT_EQ(shownOrder(), second);

    // The receipt is told on the main window's status bar.
    dialogs.answer(true);
    click(till(), "ButSalvar");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deseja Confirmar o Recebimento?"));
    EXPECT_EQ(
        harness->menu().statusBar()->currentMessage(),
        QStringLiteral("Recebimento do pedido %1 gravado.").arg(second, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(dialogs.asked().size(), 3u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TillAfterConclusion, AnAccountThatMayNotUseTheTillConcludesWithoutBeingRefused) {
    // A seller without the cash role: the order is concluded and the till
    // is simply not brought up (no refusal after every sale).
    harness->registry().setGate([](const QString& name) { return name != screen::TFCaixaReceb; });
    concludeAtTheCounter();
    EXPECT_FALSE(till());
    EXPECT_EQ(dialogs.asked().size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(db->scalar(QStringLiteral("Select Concluido From Pedido Where Cod = :c"),
                           {{QStringLiteral("c"), Value::integer(first)}})
                    .toBoolean());
}

}  // namespace
