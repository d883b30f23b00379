#include <gtest/gtest.h>

#include "dates.h"
#include "money.h"
#include "order_conclusion.h"
#include "query.h"
#include "quote_removal.h"
#include "test_database.h"
#include "test_text.h"

using namespace morven;

namespace {

Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

class OrderConclusionTest : public ::testing::Test {
  protected:
    OrderConclusionTest() {
        db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values ('Maria', 1)"));
        db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values ('Pedro', 1)"));
        db->execute(
            QStringLiteral("Insert Into Vendedor (Nome, NomePedido) Values ('Ana Lima', 'Ana')"));
        db->execute(QStringLiteral("Insert Into FormaPagto (CdTipo, Nome) Values (1, 'Dinheiro')"));
    }

    // A product with its stock, minimum stock, sale price and last cost (null
    // when never bought); its Reg.
    std::int64_t addProduct(double stock, double minimum, const char* price, const Value& cost,
                            const char* minimumPrice = "0") {
        static int code = 100;
        return db->insert(QStringLiteral("Produtos"),
                          {{QStringLiteral("Cod"), Value::integer(++code)},
                           {QStringLiteral("Nome"), Value::text(QStringLiteral("Produto"))},
                           {QStringLiteral("QtdEstoque"), Value::real(stock)},
                           {QStringLiteral("QtdEstoqMin"), Value::real(minimum)},
                           {QStringLiteral("VrVenda"), Value::money(money(price))},
                           {QStringLiteral("VrMinimo"), Value::money(money(minimumPrice))},
                           {QStringLiteral("VrUltCp"), cost}});
    }

    // An open order of customer 2 (the items were entered for customer 1) with
    // its discount and freight; its Cod.
    std::int64_t addOrder(const Value& discount, const Value& freight,
                          const Value& payment = Value::integer(1)) {
        return db->insert(
            QStringLiteral("Pedido"),
            {{QStringLiteral("CdCliente"), Value::integer(2)},
             {QStringLiteral("CdVendedor"), Value::integer(1)},
             {QStringLiteral("Data"), Value::dateTime(Dates::make(QDate(2024, 3, 1), QTime(9, 0)))},
             {QStringLiteral("CdFormaPagto"), payment},
             {QStringLiteral("VrDesconto"), discount},
             {QStringLiteral("VrFrete"), freight},
             {QStringLiteral("Concluido"), Value::boolean(false)},
             {QStringLiteral("Ativo"), Value::boolean(true)}});
    }

    std::int64_t addItem(std::int64_t order, std::int64_t product, double qtd, const char* price) {
        return db->insert(QStringLiteral("PedidoItens"),
                          {{QStringLiteral("CdPedido"), Value::integer(order)},
                           {QStringLiteral("CdCliente"), Value::integer(1)},
                           {QStringLiteral("CdVendedor"), Value::integer(1)},
                           {QStringLiteral("CdItem"), Value::integer(product)},
                           {QStringLiteral("Qtd"), Value::real(qtd)},
                           {QStringLiteral("VrUnitario"), Value::money(money(price))},
                           {QStringLiteral("VrTotal"), Value::money(money("0"))}});
    }

    Value stored(const char* table, const char* column, const char* key, std::int64_t value) {
        return db->scalar(QStringLiteral("Select %1 From %2 Where %3 = :K")
                              .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
                          {{QStringLiteral("K"), Value::integer(value)}});
    }
    // Money columns read through a scalar are the stored units.
    Money moneyAt(const Value& v) { return v.toMoney(); }
    Value product(std::int64_t reg, const char* column) {
        return stored("Produtos", column, "Reg", reg);
    }
    Value item(std::int64_t cod, const char* column) {
        return stored("PedidoItens", column, "Cod", cod);
    }
    Value order(std::int64_t cod, const char* column) {
        return stored("Pedido", column, "Cod", cod);
    }

    CommandResult conclude(std::int64_t cod) {
        OrderConclusion conclusion(db.connection(), cod, now);
        return conclusion.execute();
    }

    test::TestDatabase db;
    QDateTime now = Dates::make(QDate(2024, 3, 15), QTime(16, 45, 30));
};

TEST_F(OrderConclusionTest, StampsItemsConcludesTheOrderAndWritesOffTheStock) {
    const std::int64_t bought = addProduct(10, 2, "12,50", Value::money(money("7,3333")), "11,00");
    const std::int64_t neverBought = addProduct(1, 2, "3,00", Value());
    const std::int64_t returned = addProduct(4, 0, "5,00", Value::money(money("2,00")));
    const std::int64_t cod = addOrder(Value::money(money("10,00")), Value::money(money("4,25")));
    const std::int64_t a = addItem(cod, bought, 3, "12,50");
    const std::int64_t b = addItem(cod, neverBought, 1.5, "3,00");
    const std::int64_t c = addItem(cod, returned, -1, "5,00");
    const std::uint64_t commits = db->commitCount();

    ASSERT_TRUE(conclude(cod).done());
    EXPECT_EQ(db->commitCount(), commits + 1);

    // Items: amounts, profit against the last cost, the order's people, the date.
    EXPECT_EQ(moneyAt(item(a, "VrTotal")), money("37,50"));
    EXPECT_EQ(moneyAt(item(a, "VrTotalMin")), money("33,00"));
    EXPECT_EQ(moneyAt(item(a, "VrLuc")), money("15,5001"));  // 37,50 − 21,9999
    EXPECT_EQ(moneyAt(item(b, "VrTotal")), money("4,50"));
    EXPECT_EQ(moneyAt(item(b, "VrLuc")), money("4,50"));  // no cost: the whole sub-total
    EXPECT_EQ(moneyAt(item(c, "VrLuc")), money("-3,00"));
    for (std::int64_t i : {a, b, c}) {
        EXPECT_EQ(item(i, "CdCliente").toInteger(), 2);
        EXPECT_TRUE(item(i, "BaixaEstoque").toBoolean());
        EXPECT_EQ(item(i, "Data").toDateTime(), Dates::make(QDate(2024, 3, 15)));
    }
    // Order: the moment of conclusion and totals from the items.
    EXPECT_TRUE(order(cod, "Concluido").toBoolean());
    EXPECT_EQ(order(cod, "Data").toDateTime(), now);
    EXPECT_EQ(moneyAt(order(cod, "VrProdutos")), money("37,00"));
    EXPECT_EQ(moneyAt(order(cod, "VrTotal")), money("31,25"));
    // Stock: taken out (a negative quantity comes back), value and flag kept.
    EXPECT_DOUBLE_EQ(product(bought, "QtdEstoque").toNumber(), 7);
    EXPECT_EQ(moneyAt(product(bought, "VrTotal")), money("87,50"));
    EXPECT_FALSE(product(bought, "EstoqMin").toBoolean());
    EXPECT_DOUBLE_EQ(product(neverBought, "QtdEstoque").toNumber(), -0.5);
    EXPECT_EQ(moneyAt(product(neverBought, "VrTotal")), money("-1,50"));
    EXPECT_TRUE(product(neverBought, "EstoqMin").toBoolean());
    EXPECT_DOUBLE_EQ(product(returned, "QtdEstoque").toNumber(), 5);
}

TEST_F(OrderConclusionTest, ASaleOfAnotherCopyMadeMeanwhileIsKept) {
    const std::int64_t reg = addProduct(10, 0, "2,00", Value());
    const std::int64_t cod = addOrder(Value(), Value());
    addItem(cod, reg, 3, "2,00");
    // This copy shows the product with 10 in stock; another copy sells 4.
    Query shown(&db.connection(), {QStringLiteral("Select *"), QStringLiteral("From Produtos")});
    shown.open();
    auto other = db.openAnother();
    other->execute(QStringLiteral("Update Produtos Set QtdEstoque = QtdEstoque - 4"));

    ASSERT_TRUE(conclude(cod).done());
    EXPECT_DOUBLE_EQ(product(reg, "QtdEstoque").toNumber(), 3);
    EXPECT_EQ(moneyAt(product(reg, "VrTotal")), money("6,00"));
}

TEST_F(OrderConclusionTest, AFailureHalfWayLeavesNothingWritten) {
    const std::int64_t first = addProduct(10, 0, "2,00", Value());
    // The stock value of the second product is beyond the money range once
    // its stock goes down: the stock pass fails after the items, the order
    // and the first product were written.
    const std::int64_t second = addProduct(0, 0, "900.000.000.000.000,00", Value());
    const std::int64_t cod = addOrder(Value(), Value());
    const std::int64_t a = addItem(cod, first, 3, "2,00");
    const std::int64_t b = addItem(cod, second, 10, "1,00");
    const std::uint64_t commits = db->commitCount();

    CommandResult result = conclude(cod);
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(db->commitCount(), commits);
    EXPECT_FALSE(order(cod, "Concluido").toBoolean());
    EXPECT_EQ(order(cod, "Data").toDateTime(), Dates::make(QDate(2024, 3, 1), QTime(9, 0)));
    for (std::int64_t i : {a, b}) {
        EXPECT_FALSE(item(i, "BaixaEstoque").toBoolean());
        EXPECT_TRUE(item(i, "VrLuc").isNull());
        EXPECT_TRUE(item(i, "Data").isNull());
    }
    EXPECT_DOUBLE_EQ(product(first, "QtdEstoque").toNumber(), 10);
    EXPECT_DOUBLE_EQ(product(second, "QtdEstoque").toNumber(), 0);
}

TEST_F(OrderConclusionTest, RefusesWhatCannotBeConcluded) {
    const std::int64_t reg = addProduct(10, 0, "2,00", Value());
    const std::int64_t noPayment = addOrder(Value(), Value(), Value());
    addItem(noPayment, reg, 1, "2,00");
    const std::int64_t noMethod = addOrder(Value(), Value());
    addItem(noMethod, reg, 1, "2,00");
    db->execute(QStringLiteral("Update Pedido Set CdFormaPagto = 0 Where Cod = :c"),
                {{QStringLiteral("c"), Value::integer(noMethod)}});
    const std::int64_t empty = addOrder(Value(), Value());
    const std::int64_t concluded = addOrder(Value(), Value());
    addItem(concluded, reg, 1, "2,00");
    ASSERT_TRUE(conclude(concluded).done());

    const struct {
        const char* what;
        std::int64_t cod;
        const char* message;
    } cases[] = {{"no payment method", noPayment, "Qual a Forma de Pagamento?"},
                 {"a code of no method", noMethod, "Qual a Forma de Pagamento?"},
                 {"no items", empty, "O pedido não tem itens."},
                 {"concluded meanwhile", concluded, "não está mais em aberto"},
                 {"removed meanwhile", 999, "não está mais em aberto"}};
    for (const auto& c : cases) {
        CommandResult result = conclude(c.cod);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.what;
        EXPECT_TRUE(result.message.contains(test::u8(c.message))) << c.what;
    }
    EXPECT_DOUBLE_EQ(product(reg, "QtdEstoque").toNumber(), 9);  // written off once
}

TEST_F(OrderConclusionTest, QuoteRemovalTakesTheItemsAndTheOrderAndNothingElse) {
    const std::int64_t reg = addProduct(10, 0, "2,00", Value());
    const std::int64_t quote = addOrder(Value(), Value());
    addItem(quote, reg, 2, "2,00");
    addItem(quote, addProduct(1, 0, "1,00", Value()), 1, "1,00");
    const std::int64_t kept = addOrder(Value(), Value());
    addItem(kept, reg, 1, "2,00");

    QuoteRemoval removal(db.connection(), quote);
    ASSERT_TRUE(removal.execute().done());
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From PedidoItens Where CdPedido = :C"),
                         {{QStringLiteral("C"), Value::integer(quote)}})
                  .toInteger(),
              0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From PedidoItens")).toInteger(), 1);
    EXPECT_DOUBLE_EQ(product(reg, "QtdEstoque").toNumber(), 10);

    // A sale is never removed as a quote.
    ASSERT_TRUE(conclude(kept).done());
    QuoteRemoval sale(db.connection(), kept);
    CommandResult result = sale.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_TRUE(order(kept, "Concluido").toBoolean());
}

}  // namespace
