#include <gtest/gtest.h>

#include "cash_shop.h"
#include "order_receipt.h"
#include "order_return.h"
#include "test_database.h"

using namespace morven;

namespace {

class OrderReceiptTest : public ::testing::Test {
  protected:
    double stock(std::int64_t reg) {
        return shop.value(QStringLiteral("Select QtdEstoque From Produtos Where Reg = :k"), reg)
            .toNumber();
    }
    QString order(const char* columns, std::int64_t cod) {
        return shop
            .value(
                QStringLiteral("Select %1 From Pedido Where Cod = :k").arg(QLatin1String(columns)),
                cod)
            .toText();
    }

    test::TestDatabase db;
    test::CashShop shop{db.connection()};
};

TEST_F(OrderReceiptTest, AReceiptCreditsTheWholeTotalUnderTheSellersAccountsAndClosesTheOrder) {
    // 2 x 25,00 + 5 x 2,00 = 60,00
    const std::int64_t cod = shop.concludedOrder({{1, 2, 250'000}, {2, 5, 20'000}});
    OrderReceipt receipt(db.connection(), cod, QDate(2024, 3, 7));
    ASSERT_TRUE(receipt.execute().done());
    const std::int64_t row = receipt.cashRow();
    EXPECT_EQ(shop.value(QStringLiteral("Select Data || '|' || Doc || '|' || Historico || '|' || "
                                        "Obs || '|' || Conta1 || Conta2 || Conta3 || '|' || "
                                        "CdFormaPagto || '|' || CdTipo || '|' || Credito From "
                                        "Caixa Where Cod = :k"),
                         row)
                  .toText(),
              QString::fromUtf8("2024-03-07 00:00:00|%1|José da Silva|Vendas|111|1|2|600000")
                  .arg(cod, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Debito Is Null And Saldo Is Null And "
                         "Ok = False"),
              1);
    EXPECT_EQ(order("Pago || '' || Ativo || '' || BaixaEstoque || '' || Concluido", cod),
              QStringLiteral("1011"));
    // A second receipt of the same order is refused and writes nothing.
    OrderReceipt again(db.connection(), cod, QDate(2024, 3, 7));
    EXPECT_EQ(again.execute().outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 1);
}

TEST_F(OrderReceiptTest, AnOrderWhoseCustomerIsGoneIsNotReceivedAtAll) {
    const std::int64_t cod = shop.concludedOrder({{1, 1, 250'000}}, 99);
    OrderReceipt receipt(db.connection(), cod, QDate(2024, 3, 7));
    CommandResult r = receipt.execute();
    EXPECT_EQ(r.outcome, CommandResult::Outcome::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Historico"))) << r.message.toStdString();
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 0);
    EXPECT_EQ(order("Pago", cod), QStringLiteral("0"));
}

TEST_F(OrderReceiptTest, AReturnPutsTheStockBackOnceAndReopensTheOrder) {
    // Stock 8 and 95 before the sale.
    const std::int64_t cod = shop.concludedOrder({{1, 3, 250'000}, {2, 10, 20'000}});
    ASSERT_DOUBLE_EQ(stock(1), 5);
    // Another sale changed the stock meanwhile: the return adds to what is stored.
    db->execute(QStringLiteral("Update Produtos Set QtdEstoque = QtdEstoque - 1 Where Reg = 1"));
    OrderReturn orderReturn(db.connection(), cod);
    ASSERT_TRUE(orderReturn.execute().done());
    EXPECT_DOUBLE_EQ(stock(1), 7);
    EXPECT_DOUBLE_EQ(stock(2), 95);
    EXPECT_EQ(shop.units("Select VrTotal From Produtos Where Reg = :k", 1), 7 * 250'000);
    EXPECT_EQ(order("Concluido || '' || Pago", cod), QStringLiteral("00"));
    EXPECT_EQ(shop.count("Select count(*) From PedidoItens Where BaixaEstoque = True"), 0);
    // The items keep what the conclusion wrote.
    EXPECT_EQ(shop.count("Select count(*) From PedidoItens Where Data Is Not Null And VrLuc > 0"),
              2);

    // A second return (another copy still listing the order) is refused.
    OrderReturn twice(db.connection(), cod);
    EXPECT_EQ(twice.execute().outcome, CommandResult::Outcome::Refused);
    EXPECT_DOUBLE_EQ(stock(1), 7);

    // Concluded again, it is received like any other.
    shop.conclude(cod);
    OrderReceipt receipt(db.connection(), cod, QDate(2024, 3, 8));
    EXPECT_TRUE(receipt.execute().done());
}

TEST_F(OrderReceiptTest, AReturnPutsBackOnlyWhatTheConclusionWroteOff) {
    const std::int64_t cod = shop.concludedOrder({{1, 3, 250'000}});  // stock 8 - 3
    // An item that reached the concluded order without leaving the stock
    // (stored by a screen that still showed the order open).
    db->insert(QStringLiteral("PedidoItens"),
               {{QStringLiteral("CdPedido"), Value::integer(cod)},
                {QStringLiteral("CdCliente"), Value::integer(1)},
                {QStringLiteral("CdVendedor"), Value::integer(1)},
                {QStringLiteral("CdItem"), Value::integer(2)},
                {QStringLiteral("Qtd"), Value::real(4)},
                {QStringLiteral("VrUnitario"), Value::money(Money::fromUnits(20'000))}});
    OrderReturn orderReturn(db.connection(), cod);
    ASSERT_TRUE(orderReturn.execute().done());
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(2), 95);  // not 99: nothing of it was written off
}

TEST_F(OrderReceiptTest, AReturnThatFailsPartWayPutsNoStockBack) {
    const std::int64_t cod = shop.concludedOrder({{1, 3, 250'000}});
    // An item of a product that no longer exists.
    db->insert(QStringLiteral("PedidoItens"),
               {{QStringLiteral("CdPedido"), Value::integer(cod)},
                {QStringLiteral("CdCliente"), Value::integer(1)},
                {QStringLiteral("CdVendedor"), Value::integer(1)},
                {QStringLiteral("CdItem"), Value::integer(77)},
                {QStringLiteral("Qtd"), Value::real(1)},
                {QStringLiteral("VrUnitario"), Value::money(Money::fromUnits(10'000))},
                {QStringLiteral("BaixaEstoque"), Value::boolean(true)}});
    OrderReturn orderReturn(db.connection(), cod);
    EXPECT_EQ(orderReturn.execute().outcome, CommandResult::Outcome::Failed);
    EXPECT_DOUBLE_EQ(stock(1), 5);
    EXPECT_EQ(order("Concluido", cod), QStringLiteral("1"));
}

}  // namespace
