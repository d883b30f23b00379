// The order screen of one workstation while another copy of the program, a
// process of its own, concludes or receives the order it shows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "currency_edit.h"
#include "db_edit.h"
#include "other_copy.h"
#include "pedido_fixture.h"

using namespace morven;
using morven::test::child;
using morven::test::money;
using morven::test::PedidoTest;
using morven::test::runOtherCopy;

namespace {

QString closedText(std::int64_t cod) {
    return QStringLiteral("O pedido %1 não está mais em aberto.").arg(cod, 5, 10, QLatin1Char('0'));
}

void otherCopy(const QString& dir, const char* command, std::int64_t cod) {
    const test::OtherCopyResult r =
        runOtherCopy(dir, {QString::fromLatin1(command), QString::number(cod)});
    ASSERT_EQ(r.exitCode, 0) << command << ": " << r.output.toStdString();
}

TEST_F(PedidoTest, AnItemTypedIntoAnOrderConcludedElsewhereIsRefusedAndNothingChanges) {
    const std::int64_t cod = addOrder({{1, 2}});  // 2 x 25,00
    TFPedido* s = openScreen();
    ASSERT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), cod);
    // The item is being typed (the screen keeps it while it waits) ...
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
    auto* code = child<QLineEdit>(s, "Edit3");
    QTest::keyClicks(code, "103");
    leave(code);
    ASSERT_EQ(s->TbPedidoItens->state(), Dataset::State::Insert);
    // ... when the counter concludes the order.
    otherCopy(db.dir(), "conclude-order", cod);
    ASSERT_TRUE(test::waitForOtherCopies(tab.notices()));
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Insert);  // what is typed stays

    dialogs.clear();
    auto* qtd = child<CurrencyEdit>(s, "RxDBCalcEdit6");
    type(qtd, QStringLiteral("2"));
    leave(qtd);
    EXPECT_EQ(dialogs.lastText(), closedText(cod));
    // Nothing of the item was stored and the stock is the conclusion's.
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", cod).toInteger(), 1);
    EXPECT_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 3).toNumber(), 3);
    EXPECT_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 1).toNumber(), 8);
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("50,00"));
    // The screen shows the order as stored: concluded, no longer open here.
    EXPECT_FALSE(s->TbPedidoItens->isEditing());
    EXPECT_FALSE(s->TbPedido->locate(QStringLiteral("Cod"), Value::integer(cod)));
}

TEST_F(PedidoTest, ADiscountTypedOnAnOrderReceivedElsewhereIsRefusedAndTheCashBookAgrees) {
    const std::int64_t cod = addOrder({{2, 1}});                                // 40,00
    db->execute(QStringLiteral("Update Vendedor Set Conta1 = 1, Conta2 = 1"));  // the receipt's
    TFPedido* s = openScreen();
    auto* discount = child(s, "RxDBCalcEdit2");
    type(discount, QStringLiteral("10"));
    ASSERT_EQ(s->TbPedido->state(), Dataset::State::Edit);
    otherCopy(db.dir(), "conclude-order", cod);
    otherCopy(db.dir(), "receive-order", cod);

    dialogs.clear();
    leave(discount);
    EXPECT_EQ(dialogs.lastText(), closedText(cod));
    EXPECT_TRUE(stored("Select VrDesconto From Pedido Where Cod = :K", cod).isNull());
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("40,00"));
    EXPECT_EQ(storedMoney("Select Sum(Credito) From Caixa Where :K > 0", cod), money("40,00"));
    EXPECT_FALSE(s->TbPedido->isEditing());
    EXPECT_FALSE(s->TbPedido->locate(QStringLiteral("Cod"), Value::integer(cod)));
}

TEST_F(PedidoTest, AnOrderConcludedElsewhereLeavesTheOpenScreenAtItsNextLook) {
    const std::int64_t first = addOrder({{1, 1}});
    const std::int64_t second = addOrder({{2, 1}});
    TFPedido* s = openScreen();
    ASSERT_EQ(s->TbPedido->recordCount(), 2);
    otherCopy(db.dir(), "conclude-order", first);
    ASSERT_TRUE(test::waitForOtherCopies(tab.notices()));
    ASSERT_EQ(s->TbPedido->recordCount(), 1);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), second);
    EXPECT_EQ(s->TbPedidoItens->recordCount(), 1);
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("001"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("40,00"));
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

}  // namespace
