#include <gtest/gtest.h>

#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "db_edit.h"
#include "db_grid.h"
#include "order_item_marks.h"
#include "pedido_fixture.h"

using namespace morven;
using morven::test::child;
using morven::test::clickRow;
using morven::test::money;
using morven::test::PedidoTest;
using morven::test::u8;

namespace {

// Products 1 to 4 sell at 25,00, 40,00, 18,90 and 9,99.
class MinimumPriceTest : public PedidoTest {
  protected:
    void setMinimum(int reg, const char* price) {
        db->execute(QStringLiteral("Update Produtos Set VrMinimo = :m Where Reg = :r"),
                    {{QStringLiteral("m"), Value::money(money(price))},
                     {QStringLiteral("r"), Value::integer(reg)}});
    }
    static QLabel* notice(TFPedido* s) { return child<QLabel>(s, "LabelAbaixoMinimo"); }
    static OrderItemMarks* marks(TFPedido* s) {
        return qobject_cast<OrderItemMarks*>(child<DBGrid>(s, "DBGrid1")->itemDelegate());
    }
    // The grid line of the item of product reg.
    static int lineOf(TFPedido* s, int reg) {
        const int field = s->TbPedidoItens->fieldIndex(QStringLiteral("CdItem"));
        for (int row = 0; row < s->TbPedidoItens->recordCount(); ++row)
            if (s->TbPedidoItens->valueAt(row, field).toInteger() == reg) return row;
        return -1;
    }
    static bool marked(TFPedido* s, int reg) { return marks(s)->isMarked(lineOf(s, reg)); }
    bool concluded(std::int64_t order) {
        return stored("Select Concluido From Pedido Where Cod = :K", order).toBoolean();
    }
    const QString belowQuestion =
        u8("O pedido está %1 abaixo do preço mínimo. Concluir assim mesmo?");
};

TEST_F(MinimumPriceTest, NoticeAndGridMarksFollowTheItemsAsTheyChange) {
    setMinimum(1, "30,00");  // above its sale price
    setMinimum(3, "40,00");
    TFPedido* s = openScreen();
    startOrder(s);
    addItem(s, "102", "1");  // 40,00 against 22,50
    EXPECT_FALSE(notice(s)->isVisible());
    EXPECT_FALSE(marked(s, 2));

    // An item below its own minimum is marked while the order as a whole is not.
    addItem(s, "101", "2");  // 50,00 against 60,00
    ASSERT_TRUE(marks(s));
    EXPECT_TRUE(marked(s, 1));
    EXPECT_FALSE(marked(s, 2));
    EXPECT_EQ(marks(s)->toolTip(lineOf(s, 1)), u8("Preço mínimo: R$ 30,00"));
    EXPECT_EQ(marks(s)->toolTip(lineOf(s, 2)), QString());
    EXPECT_FALSE(notice(s)->isVisible());  // 90,00 against 82,50

    addItem(s, "103", "1");  // 18,90 against 40,00: the order is 13,60 below
    EXPECT_TRUE(marked(s, 3));
    EXPECT_TRUE(notice(s)->isVisible());
    EXPECT_EQ(notice(s)->text(), u8("Abaixo do mínimo: R$ 13,60"));

    // The tooltip of a marked line is shown over it.
    auto* grid = child<DBGrid>(s, "DBGrid1");
    const QRect line = grid->visualRect(grid->model()->index(lineOf(s, 3), 1));
    QHelpEvent help(QEvent::ToolTip, line.center(), grid->viewport()->mapToGlobal(line.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), u8("Preço mínimo: R$ 40,00"));
    QToolTip::hideText();

    // More of the second product lifts the order above its minimum again.
    clickRow(child<DBGrid>(s, "DBGrid1"), lineOf(s, 2));
    auto* qtd = child<CurrencyEdit>(s, "RxDBCalcEdit6");
    type(qtd, QStringLiteral("2"));
    leave(qtd);
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("148,90"));
    EXPECT_FALSE(notice(s)->isVisible());  // 148,90 against 145,00
    EXPECT_TRUE(marked(s, 3));
    EXPECT_FALSE(marked(s, 2));

    // Goods taken back (a negative quantity) are no sale below the minimum.
    addItem(s, "104", "-1");  // -9,99 against -5,00
    EXPECT_FALSE(marked(s, 4));
}

TEST_F(MinimumPriceTest, AnOrderExactlyAtItsMinimumIsNotBelowIt) {
    setMinimum(4, "9,99");  // the sale price
    TFPedido* s = openScreen();
    startOrder(s);
    addItem(s, "104", "3");
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("29,97"));
    EXPECT_FALSE(notice(s)->isVisible());
    EXPECT_FALSE(marked(s, 4));
    const std::int64_t cod = s->TbPedido->field(QStringLiteral("Cod")).asInteger();

    dialogs.clear();
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Concluir Pedido ?")});
    EXPECT_TRUE(concluded(cod));
}

TEST_F(MinimumPriceTest, AnOrderBelowItsMinimumAsksOnceMoreBeforeItIsConcluded) {
    setMinimum(1, "30,00");
    const std::int64_t cod = addOrder({{1, 2}, {2, 1}});  // 90,00 against 82,50
    const std::int64_t below = addOrder({{1, 2}});        // 50,00 against 60,00
    TFPedido* s = openScreen();

    // Above its minimum as a whole: only the usual question.
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Concluir Pedido ?")});
    EXPECT_TRUE(concluded(cod));

    // "Não" concludes nothing and leaves the screen as it was.
    ASSERT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), below);
    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(false);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Concluir Pedido ?"), belowQuestion.arg("R$ 10,00")}));
    EXPECT_FALSE(concluded(below));
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 1).toNumber(), 8);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(child<QFrame>(s, "JvCaptionPanel1")->isVisible());

    // "Sim" concludes it, the minimum stored with it.
    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(concluded(below));
    EXPECT_EQ(storedMoney("Select Sum(VrTotalMin) From PedidoItens Where CdPedido = :K", below),
              money("60,00"));
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 1).toNumber(), 6);
}

TEST_F(MinimumPriceTest, TheQuestionWeighsTheMinimumPricesOfTheMomentOfConclusion) {
    const std::int64_t cod = addOrder({{3, 2}});  // 37,80
    TFPedido* s = openScreen();
    setMinimum(3, "20,00");  // raised after the item was stored
    dialogs.answer(true);
    dialogs.answer(false);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.lastText(), belowQuestion.arg("R$ 2,20"));
    EXPECT_FALSE(concluded(cod));
}

TEST_F(MinimumPriceTest, TheSettingOffTurnsTheWarningsOff) {
    db.settings().setValue(QStringLiteral("Vendas/AvisoPrecoMinimo"), false);
    setMinimum(1, "30,00");
    TFPedido* s = openScreen();
    startOrder(s);
    addItem(s, "101", "2");
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(notice(s)->isVisible());
    EXPECT_FALSE(marked(s, 1));
    const std::int64_t cod = s->TbPedido->field(QStringLiteral("Cod")).asInteger();

    dialogs.clear();
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Concluir Pedido ?")});
    EXPECT_TRUE(concluded(cod));
}

}  // namespace
