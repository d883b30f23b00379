#include <QSignalSpy>

#include "cash_screen_fixture.h"
#include "currency_edit.h"
#include "db_grid.h"
#include "recorded_status.h"
#include "table.h"
#include "tf_caixa_receb.h"

using namespace morven;
using morven::test::child;
using morven::test::u8;

namespace {

class CaixaRecebTest : public test::CashScreenTest {
  protected:
    CaixaRecebTest() {
        // 150,00 and 20,00
        order150 = shop.concludedOrder({{1, 6, 250'000}});
        order20 = shop.concludedOrder({{2, 10, 20'000}});
        // Open and received orders are not listed (this one received without
        // its cash row, which the tests count).
        shop.openOrder({{2, 1, 20'000}});
        db->execute(QStringLiteral("Update Pedido Set Pago = True Where Cod = :c"),
                    {{QStringLiteral("c"), Value::integer(shop.concludedOrder({{2, 1, 20'000}}))}});
    }
    TFCaixaReceb* open() { return show(new TFCaixaReceb(tab)); }
    // The cashier picks the order of a row of the list.
    static void pick(TFCaixaReceb* screen, int row) {
        auto* grid = child<DBGrid>(screen, "DBGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    double stock(int reg) {
        return shop.value(QStringLiteral("Select QtdEstoque From Produtos Where Reg = :k"), reg)
            .toNumber();
    }

    std::int64_t order150 = 0, order20 = 0;
};

TEST_F(CaixaRecebTest, AReceiptPaidWithMoreThanTheTotalShowsTheChangeAndCreditsTheTotal) {
    test::RecordedStatus status;
    TFCaixaReceb* screen = open();
    ASSERT_EQ(screen->TbPedido->recordCount(), 2);
    pick(screen, 0);
    EXPECT_EQ(screen->TbPedidoItens->recordCount(), 1);
    auto* paid = child<CurrencyEdit>(screen, "CurrencyEdit1");
    auto* change = child<CurrencyEdit>(screen, "CurrencyEdit2");
    test::retype(paid, QStringLiteral("200"));
    EXPECT_EQ(change->money(), Money::fromUnits(500'000));
    test::retype(paid, QStringLiteral("100"));
    EXPECT_EQ(change->money(), Money::fromUnits(-500'000));  // short: shown negative

    QSignalSpy notices(&tab.notices(), &ChangeNotices::changed);
    dialogs.answer(true);
    click(screen, "ButSalvar");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deseja Confirmar o Recebimento?"));
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Credito = 1500000 And CdTipo = 2"), 1);
    EXPECT_EQ(
        shop.value(QStringLiteral("Select Doc From Caixa Where Credito = :k"), 1'500'000).toText(),
        QStringLiteral("%1").arg(order150, 5, 10, QLatin1Char('0')));
    // The received order leaves the list; the payment and the change are
    // cleared for the next one, and the status bar says what was stored.
    ASSERT_EQ(screen->TbPedido->recordCount(), 1);
    EXPECT_EQ(screen->TbPedido->field(QStringLiteral("Cod")).asInteger(), order20);
    EXPECT_EQ(paid->money(), Money());
    EXPECT_EQ(change->money(), Money());
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("Recebimento do pedido %1 gravado.")
                                            .arg(order150, 5, 10, QLatin1Char('0'))});
    ASSERT_EQ(notices.count(), 1);
    const QStringList told = notices[0][0].value<ChangeSet>().tables();
    EXPECT_TRUE(told.contains(QStringLiteral("Pedido")) && told.contains(QStringLiteral("Caixa")))
        << told.join(QLatin1Char(' ')).toStdString();

    // Clicking an order resets the payment and the change.
    test::retype(paid, QStringLiteral("50"));
    pick(screen, 0);
    EXPECT_EQ(paid->money(), Money());
    EXPECT_EQ(change->money(), Money());
}

TEST_F(CaixaRecebTest, NoWritesOnNoOrWithAnEmptyList) {
    test::RecordedStatus status;
    TFCaixaReceb* screen = open();
    dialogs.answer(false);
    click(screen, "ButSalvar");
    dialogs.answer(false);
    click(screen, "ButConcluir");
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 0);
    EXPECT_EQ(shop.count("Select count(*) From Pedido Where Concluido = True And Pago = False"), 2);
    db->execute(QStringLiteral("Update Pedido Set Pago = True"));
    click(screen, "ToolButton2");  // "Atualizar"
    EXPECT_EQ(screen->TbPedido->recordCount(), 0);
    dialogs.clear();
    click(screen, "ButSalvar");
    click(screen, "ButConcluir");
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(status.texts.isEmpty()) << status.texts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CaixaRecebTest, ReturningAnOrderPutsItsStockBackAndTellsTheOtherScreens) {
    TFCaixaReceb* screen = open();
    pick(screen, 0);
    tab.TbProdutos->open();
    ASSERT_DOUBLE_EQ(stock(1), 2);  // 8 - 6
    QSignalSpy notices(&tab.notices(), &ChangeNotices::changed);
    dialogs.answer(true);
    click(screen, "ButConcluir");
    EXPECT_EQ(dialogs.lastText(), u8("Tem Certeza Que Deseja Retornar o Pedido para o Vendedor?"));
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_EQ(shop.value(QStringLiteral("Select Concluido From Pedido Where Cod = :k"), order150)
                  .toInteger(),
              0);
    EXPECT_EQ(screen->TbPedido->recordCount(), 1);
    // The shared product table shows the stock stored now.
    ASSERT_TRUE(tab.TbProdutos->locate(QStringLiteral("Reg"), Value::integer(1)));
    EXPECT_DOUBLE_EQ(tab.TbProdutos->field(QStringLiteral("QtdEstoque")).asFloat(), 8);
    ASSERT_EQ(notices.count(), 1);
    const QStringList told = notices[0][0].value<ChangeSet>().tables();
    EXPECT_TRUE(told.contains(QStringLiteral("Produtos")) &&
                told.contains(QStringLiteral("Pedido")))
        << told.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CaixaRecebTest, AnOrderReceivedByAnotherCopyIsNotReceivedTwice) {
    TFCaixaReceb* screen = open();
    pick(screen, 0);
    db->execute(QStringLiteral("Update Pedido Set Pago = True Where Cod = :c"),
                {{QStringLiteral("c"), Value::integer(order150)}});
    dialogs.answer(true);
    click(screen, "ButSalvar");
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("information"));
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 0);
    // The list shows what is stored now.
    EXPECT_EQ(screen->TbPedido->recordCount(), 1);
}

}  // namespace
