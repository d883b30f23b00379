#include <gtest/gtest.h>

#include "connection.h"
#include "money.h"
#include "profit_recompute.h"
#include "test_database.h"
#include "test_server.h"

using namespace morven;

namespace {

Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

class ProfitRecomputeTest : public ::testing::Test {
  protected:
    std::int64_t addProduct(const Value& cost) {
        return db->insert(QStringLiteral("Produtos"),
                          {{QStringLiteral("Cod"), Value::integer(++code_)},
                           {QStringLiteral("Nome"), Value::text(QStringLiteral("Produto"))},
                           {QStringLiteral("VrUltCp"), cost}});
    }
    // A sold item of the product: quantity × price, with a stale profit of 1,00.
    std::int64_t addItem(std::int64_t product, double qtd, const char* price) {
        return db->insert(QStringLiteral("PedidoItens"),
                          {{QStringLiteral("CdPedido"), Value::integer(1)},
                           {QStringLiteral("CdCliente"), Value::integer(1)},
                           {QStringLiteral("CdVendedor"), Value::integer(1)},
                           {QStringLiteral("CdItem"), Value::integer(product)},
                           {QStringLiteral("Qtd"), Value::real(qtd)},
                           {QStringLiteral("VrUnitario"), Value::money(money(price))},
                           {QStringLiteral("VrTotal"), Value::money(money(price).times(qtd))},
                           {QStringLiteral("VrLuc"), Value::money(money("1,00"))}});
    }
    Money profit(std::int64_t item) {
        return db
            ->scalar(QStringLiteral("Select VrLuc From PedidoItens Where Cod = :c"),
                     {{QStringLiteral("c"), Value::integer(item)}})
            .toMoney();
    }

    test::TestDatabase db;
    int code_ = 0;
};

TEST(ItemProfit, SubTotalLessCostTimesQuantityRoundedOnce) {
    EXPECT_EQ(itemProfit(money("30,00"), money("4,00"), 3), money("18,00"));
    EXPECT_EQ(itemProfit(money("30,00"), Money(), 3), money("30,00"));  // no cost
    EXPECT_EQ(itemProfit(money("10,00"), money("12,50"), 1), money("-2,50"));
    EXPECT_EQ(itemProfit(money("10,00"), money("0,3333"), 1.5), money("9,50005"));
    EXPECT_EQ(itemProfit(money("-20,00"), money("4,00"), -2), money("-12,00"));  // a return line
}

TEST_F(ProfitRecomputeTest, ListedItemsTakeTheProfitAtTheCurrentCostInOneCommit) {
    const std::int64_t hammer = addProduct(Value::money(money("20,00")));
    const std::int64_t tape = addProduct(Value());
    const std::int64_t a = addItem(hammer, 2, "35,00");
    const std::int64_t b = addItem(tape, 4, "4,00");
    const std::int64_t unlisted = addItem(hammer, 1, "35,00");
    const std::int64_t orphan = addItem(999, 1, "5,00");  // its product is gone

    const auto commits = db->commitCount();
    ProfitRecompute recompute(db.connection(), {a, b, orphan});
    ASSERT_TRUE(recompute.execute().done());
    EXPECT_EQ(db->commitCount(), commits + 1);
    EXPECT_EQ(recompute.itemsWritten(), 2);
    EXPECT_EQ(profit(a), money("30,00"));
    EXPECT_EQ(profit(b), money("16,00"));
    EXPECT_EQ(profit(unlisted), money("1,00"));
    EXPECT_EQ(profit(orphan), money("1,00"));
}

TEST_F(ProfitRecomputeTest, FailurePartWayStoresNothing) {
    const std::int64_t hammer = addProduct(Value::money(money("20,00")));
    const std::int64_t a = addItem(hammer, 2, "35,00");
    const std::int64_t b = addItem(hammer, 1, "35,00");
    test::refuseUpdates(db.connection(), QStringLiteral("PedidoItens"), b);
    ProfitRecompute recompute(db.connection(), {a, b});
    const CommandResult result = recompute.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_EQ(profit(a), money("1,00"));
    EXPECT_EQ(profit(b), money("1,00"));
}

}  // namespace
