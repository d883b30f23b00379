// A sale from the counter to the cash book, by the screens' own buttons: the
// order concluded, received at the till and listed as a credit of the cash
// movements.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "area_screens.h"
#include "cash_shop.h"
#include "child_screen.h"
#include "currency_edit.h"
#include "db_grid.h"
#include "menu_harness.h"
#include "query.h"
#include "screen_names.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"

using namespace morven;
using morven::test::child;
using morven::test::u8;

namespace {

class OrderToCashBook : public ::testing::Test {
  protected:
    ~OrderToCashBook() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A screen opened from its item of the main menu.
    ChildScreen* openFromMenu(const char* item, const QString& className) {
        QAction* action = harness->menu().action(QString::fromLatin1(item));
        EXPECT_TRUE(action) << item;
        if (action) action->trigger();
        return harness->registry().instance(className);
    }
    static void click(QWidget* screen, const char* button) {
        child<QToolButton>(screen, button)->click();
    }
    // The text a list grid shows in a row and a column.
    static QString shown(DBGrid* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }

    test::TestDatabase db;
    test::CashShop shop{db.connection()};
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::MenuHarness> harness = std::make_unique<test::MenuHarness>(
        tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});
};

TEST_F(OrderToCashBook, AConcludedAndReceivedOrderIsACreditOfTheCashBook) {
    // 2 x 25,00 + 5 x 2,00, as the counter left it.
    const std::int64_t order = shop.openOrder({{1, 2, 250'000}, {2, 5, 20'000}});
    const QString doc = QStringLiteral("%1").arg(order, 5, 10, QLatin1Char('0'));

    ChildScreen* counter = openFromMenu("Pedidos1", screen::TFPedido);
    ASSERT_TRUE(counter);
    dialogs.answer(true);
    click(counter, "ButConcluir");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Concluir Pedido ?"));

    // The conclusion brings the till up with the order to receive.
    ChildScreen* till = harness->registry().instance(screen::TFCaixaReceb);
    ASSERT_TRUE(till);
    auto* orders = till->findChild<Dataset*>(QStringLiteral("TbPedido"));
    ASSERT_TRUE(orders);
    ASSERT_EQ(orders->recordCount(), 1);
    test::retype(child<CurrencyEdit>(till, "CurrencyEdit1"), QStringLiteral("100"));
    EXPECT_EQ(child<CurrencyEdit>(till, "CurrencyEdit2")->text(), QStringLiteral("40,00"));
    dialogs.answer(true);
    click(till, "ButSalvar");  // "Confirma Recebimento"
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deseja Confirmar o Recebimento?"));
    EXPECT_EQ(orders->recordCount(), 0);

    // The cash movements list the credit, and the period's balance holds it.
    ChildScreen* book = openFromMenu("Caixa1", screen::TFCaixa);
    ASSERT_TRUE(book);
    auto* rows = child<DBGrid>(book, "DBGrid1");
    ASSERT_EQ(rows->model()->rowCount(), 1);
    EXPECT_EQ(shown(rows, 0, 1), doc);
    EXPECT_EQ(shown(rows, 0, 2), u8("José da Silva"));
    EXPECT_EQ(shown(rows, 0, 3), QStringLiteral("Vendas"));
    EXPECT_EQ(shown(rows, 0, 4), QStringLiteral("Dinheiro"));
    EXPECT_EQ(shown(rows, 0, 5), QStringLiteral("60,00"));
    EXPECT_EQ(shown(rows, 0, 6), QString());
    EXPECT_EQ(child<CurrencyEdit>(book, "CurrencyEdit1")->text(), QStringLiteral("60,00"));
    EXPECT_EQ(child<QLabel>(book, "Panel1")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogs.asked().size(), 2u) << dialogs.lastText().toStdString();
}

}  // namespace
