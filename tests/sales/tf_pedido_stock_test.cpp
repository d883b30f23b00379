// Selling beyond the stock on the order screen: a notice beside the item
// and the item's line marked, nothing refused.

#include <gtest/gtest.h>

#include <QLabel>

#include "db_grid.h"
#include "order_item_marks.h"
#include "other_copy.h"
#include "pedido_fixture.h"

using namespace morven;
using morven::test::child;
using morven::test::clickRow;
using morven::test::money;
using morven::test::PedidoTest;
using morven::test::u8;

namespace {

// Products 1 to 4 (codes 101 to 104) hold 10, 5, 3 and 7 in stock.
class StockNoticeTest : public PedidoTest {
  protected:
    static QLabel* notice(TFPedido* s) { return child<QLabel>(s, "LabelEstoque"); }
    static OrderItemMarks* marks(TFPedido* s) {
        return qobject_cast<OrderItemMarks*>(child<DBGrid>(s, "DBGrid1")->itemDelegate());
    }
    static int lineOf(TFPedido* s, int reg) {
        const int field = s->TbPedidoItens->fieldIndex(QStringLiteral("CdItem"));
        for (int row = 0; row < s->TbPedidoItens->recordCount(); ++row)
            if (s->TbPedidoItens->valueAt(row, field).toInteger() == reg) return row;
        return -1;
    }
    static bool beyond(TFPedido* s, int reg) { return marks(s)->beyondStock(lineOf(s, reg)); }
    void setStock(int reg, const Value& stock) {
        db->execute(QStringLiteral("Update Produtos Set QtdEstoque = :q Where Reg = :r"),
                    {{QStringLiteral("q"), stock}, {QStringLiteral("r"), Value::integer(reg)}});
    }
};

TEST_F(StockNoticeTest, TheNoticeAndTheMarksFollowTheQuantityAndTheStockWithoutStoppingTheSale) {
    TFPedido* s = openScreen();
    startOrder(s);
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
    auto* code = child<QLineEdit>(s, "Edit3");
    QTest::keyClicks(code, "103");
    leave(code);
    EXPECT_FALSE(notice(s)->isVisible());

    // Told as the quantity is typed, before it is stored.
    auto* qtd = child<CurrencyEdit>(s, "RxDBCalcEdit6");
    type(qtd, QStringLiteral("5"));
    EXPECT_TRUE(notice(s)->isVisible());
    EXPECT_EQ(notice(s)->text(), QStringLiteral("Estoque: 3,00"));

    // Stored all the same, without a question; its line is marked.
    dialogs.clear();
    leave(qtd);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse);
    EXPECT_TRUE(notice(s)->isVisible());
    EXPECT_TRUE(beyond(s, 3));
    EXPECT_EQ(marks(s)->toolTip(lineOf(s, 3)), QStringLiteral("Estoque: 3,00"));

    // Exactly the stock, and goods taken back, are not beyond it.
    addItem(s, "104", "7");
    EXPECT_FALSE(notice(s)->isVisible());
    addItem(s, "102", "-1");
    EXPECT_FALSE(notice(s)->isVisible());
    EXPECT_FALSE(beyond(s, 4));
    EXPECT_FALSE(beyond(s, 2));
    EXPECT_FALSE(marks(s)->isMarked(lineOf(s, 4)));

    // Back on the line beyond the stock, the notice is back.
    clickRow(child<DBGrid>(s, "DBGrid1"), lineOf(s, 3));
    EXPECT_TRUE(notice(s)->isVisible());

    // Stock stored meanwhile (a purchase elsewhere) takes the notice away.
    setStock(3, Value::real(8));
    ASSERT_TRUE(test::lookUntil(tab.notices(), [&] { return !beyond(s, 3); }));
    EXPECT_FALSE(notice(s)->isVisible());
    setStock(3, Value::real(1));
    ASSERT_TRUE(test::lookUntil(tab.notices(), [&] { return beyond(s, 3); }));
    EXPECT_EQ(notice(s)->text(), QStringLiteral("Estoque: 1,00"));

    // The conclusion asks only its usual question; the stock goes below zero.
    const std::int64_t cod = s->TbPedido->field(QStringLiteral("Cod")).asInteger();
    dialogs.clear();
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Concluir Pedido ?")});
    EXPECT_TRUE(stored("Select Concluido From Pedido Where Cod = :K", cod).toBoolean());
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 3).toNumber(), -4);
}

TEST_F(StockNoticeTest, AProductWithNoStockAndBelowItsMinimumGivesBothReasons) {
    setStock(1, Value());
    db->execute(QStringLiteral("Update Produtos Set VrMinimo = :m Where Reg = 1"),
                {{QStringLiteral("m"), Value::money(money("30,00"))}});
    TFPedido* s = openScreen();
    startOrder(s);
    addItem(s, "101", "1");
    EXPECT_EQ(notice(s)->text(), QStringLiteral("Estoque: 0,00"));
    EXPECT_TRUE(notice(s)->isVisible());
    EXPECT_EQ(marks(s)->toolTip(lineOf(s, 1)), u8("Preço mínimo: R$ 30,00\nEstoque: 0,00"));
}

TEST_F(StockNoticeTest, TheSettingOffLeavesNeitherNoticeNorMark) {
    struct Case {
        bool minimumWarning;
        bool grid;  // the minimum's marks still installed
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.minimumWarning);
        db.settings().setValue(QStringLiteral("Vendas/AvisoEstoque"), false);
        db.settings().setValue(QStringLiteral("Vendas/AvisoPrecoMinimo"), c.minimumWarning);
        TFPedido* s = openScreen();
        startOrder(s);
        addItem(s, "103", "5");
        EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse);
        EXPECT_FALSE(notice(s)->isVisible());
        ASSERT_EQ(marks(s) != nullptr, c.grid);
        if (c.grid) {
            EXPECT_FALSE(marks(s)->isMarked(lineOf(s, 3)));
        }
        s->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
