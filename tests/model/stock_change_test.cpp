#include <gtest/gtest.h>

#include "command.h"
#include "data_error.h"
#include "money.h"
#include "stock_change.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"

using namespace morven;
using morven::test::u8;

namespace {

class StockChangeTest : public ::testing::Test {
  protected:
    // A product sold at 2.50 with the given stock (null: never set) and minimum.
    std::int64_t addProduct(const Value& stock, double minimum) {
        return db->insert(QStringLiteral("Produtos"),
                          {{QStringLiteral("Cod"), Value::integer(1)},
                           {QStringLiteral("Nome"), Value::text(QStringLiteral("Parafuso"))},
                           {QStringLiteral("QtdEstoque"), stock},
                           {QStringLiteral("QtdEstoqMin"), Value::real(minimum)},
                           {QStringLiteral("VrVenda"), Value::money(Money::fromUnits(25000))},
                           {QStringLiteral("VrTotal"), Value::money(Money())},
                           {QStringLiteral("EstoqMin"), Value::boolean(false)}});
    }
    Value stored(std::int64_t reg, const char* column) {
        return db->scalar(
            QStringLiteral("Select %1 From Produtos Where Reg = :Reg").arg(QLatin1String(column)),
            {{QStringLiteral("Reg"), Value::integer(reg)}});
    }
    Money storedValue(std::int64_t reg) { return stored(reg, "VrTotal").toMoney(); }

    test::TestDatabase db;
};

TEST_F(StockChangeTest, StockValueAndLowStockFlagFollowTheStoredQuantity) {
    struct Case {
        const char* what;
        Value stock;
        double minimum, change;
        double quantity;
        const char* value;
        bool low;
    } cases[] = {
        {"sale", Value::real(10), 5, -6, 4, "10,00", true},
        {"purchase", Value::real(10), 5, 3, 13, "32,50", false},
        {"down to the minimum", Value::real(10), 5, -5, 5, "12,50", false},
        {"sold beyond the stock", Value::real(10), 5, -15, -5, "-12,50", true},
        {"stock never set", Value(), 0, 7, 7, "17,50", false},
        {"fraction", Value::real(1.5), 1, 0.25, 1.75, "4,375", false},
    };
    for (const Case& c : cases) {
        db->execute(QStringLiteral("Delete From Produtos"));
        const std::int64_t reg = addProduct(c.stock, c.minimum);
        changeStock(db.connection(), reg, c.change);
        EXPECT_DOUBLE_EQ(stored(reg, "QtdEstoque").toNumber(), c.quantity) << c.what;
        EXPECT_EQ(storedValue(reg), *Money::parse(QString::fromLatin1(c.value))) << c.what;
        EXPECT_EQ(stored(reg, "EstoqMin").toBoolean(), c.low) << c.what;
    }
}

TEST_F(StockChangeTest, AnotherCopysChangeMadeMeanwhileIsKept) {
    const std::int64_t reg = addProduct(Value::real(10), 5);
    // This copy read the product with 10 in stock at 2.50...
    Table products(&db.connection(), QStringLiteral("Produtos"));
    products.open();
    ASSERT_DOUBLE_EQ(products.field(QStringLiteral("QtdEstoque")).asFloat(), 10);
    // ...then another copy sold 8 and changed the price to 3.00.
    auto other = db.openAnother();
    other->execute(
        QStringLiteral("Update Produtos Set QtdEstoque = QtdEstoque - 8, VrVenda = 30000"));

    changeStock(db.connection(), reg, 3);
    EXPECT_DOUBLE_EQ(stored(reg, "QtdEstoque").toNumber(), 5);
    EXPECT_EQ(storedValue(reg), Money::fromUnits(150000));
    EXPECT_FALSE(stored(reg, "EstoqMin").toBoolean());
}

TEST_F(StockChangeTest, NothingChangesWhenTheCommandFailsOrTheProductIsGone) {
    const std::int64_t reg = addProduct(Value::real(10), 5);
    Command command(db.connection());
    command.doing([&] {
        changeStock(db.connection(), reg, -8);
        changeStock(db.connection(), reg + 1, -1);  // no such product
    });
    CommandResult result = command.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_TRUE(result.message.contains(QString::number(reg + 1))) << result.message.toStdString();
    EXPECT_DOUBLE_EQ(stored(reg, "QtdEstoque").toNumber(), 10);
    EXPECT_EQ(storedValue(reg), Money());
    EXPECT_FALSE(stored(reg, "EstoqMin").toBoolean());
    EXPECT_THROW(changeStock(db.connection(), reg + 1, 1), DataError);
    EXPECT_EQ(db.connection().transactionDepth(), 0);
}

}  // namespace
