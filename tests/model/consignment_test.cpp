#include <gtest/gtest.h>

#include "connection.h"
#include "consignment.h"
#include "money.h"
#include "stock_check_clearing.h"
#include "test_database.h"

using namespace morven;

namespace {

Money units(double v) {
    return Money::fromDouble(v);
}

TEST(ConsignmentTest, ItemTotalIsWhatStaysWithTheStaffMemberTimesThePrice) {
    struct Case {
        double handed, back, price, total;
    } cases[] = {{10, 4, 12.5, 75}, {5, 5, 9.9, 0}, {2.5, 0, 3.333, 8.3325}, {1, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(consignmentItemTotal(units(c.handed), units(c.back), units(c.price)),
                  units(c.total))
            << c.handed << " " << c.back << " " << c.price;
}

TEST(ConsignmentTest, BlankingKeepsTheRowsAndTheTotalFollowsTheStoredItems) {
    test::TestDatabase db;
    const std::int64_t header = db->insert(
        QStringLiteral("ConsigColab"),
        {{QStringLiteral("DataCad"), Value::dateTime(QDateTime(QDate(2024, 3, 5), {}, Qt::UTC))},
         {QStringLiteral("CdColab"), Value::integer(1)},
         {QStringLiteral("Concluido"), Value::boolean(true)}});
    auto addItem = [&](double total) {
        return db->insert(QStringLiteral("ConsigItem"),
                          {{QStringLiteral("CdConsig"), Value::integer(header)},
                           {QStringLiteral("CdProduto"), Value::integer(7)},
                           {QStringLiteral("QtdConsig"), Value::money(units(1))},
                           {QStringLiteral("ValorUnit"), Value::money(units(total))},
                           {QStringLiteral("ValorTot"), Value::money(units(total))}});
    };
    const std::int64_t first = addItem(75), second = addItem(20.5);
    auto total = [&] {
        return db->scalar(QStringLiteral("Select ValorTot From ConsigColab Where Cod = :Cod"),
                          {{QStringLiteral("Cod"), Value::integer(header)}});
    };
    storeConsignmentTotal(db.connection(), header);
    EXPECT_EQ(total().toMoney(), units(95.5));

    blankConsignmentItem(db.connection(), first);
    storeConsignmentTotal(db.connection(), header);
    EXPECT_EQ(total().toMoney(), units(20.5));
    EXPECT_TRUE(consignmentHasItems(db.connection(), header));
    blankConsignmentItem(db.connection(), second);
    storeConsignmentTotal(db.connection(), header);
    EXPECT_EQ(total().toMoney(), Money());  // no items: 0, not empty
    EXPECT_FALSE(consignmentHasItems(db.connection(), header));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From ConsigItem Where CdConsig = 0 "
                                        "And CdProduto = 0 And ValorTot Is Null"))
                  .toInteger(),
              2);

    blankConsignment(db.connection(), header);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From ConsigColab Where DataCad Is Null "
                                        "And CdColab = 0 And ValorTot Is Null And Concluido = 0"))
                  .toInteger(),
              1);
}

TEST(StockCheckClearingTest, ClearsEveryCheckedProductAndSetsTheLowStockFlag) {
    test::TestDatabase db;
    auto add = [&](int cod, bool checked, double stock, double minimum) {
        db->insert(
            QStringLiteral("Produtos"),
            {{QStringLiteral("Cod"), Value::integer(cod)},
             {QStringLiteral("Nome"), Value::text(QStringLiteral("P%1").arg(cod))},
             {QStringLiteral("AtuEstok"), Value::boolean(checked)},
             {QStringLiteral("DataAtuEstok"),
              checked ? Value::dateTime(QDateTime(QDate(2024, 3, 5), {}, Qt::UTC)) : Value()},
             {QStringLiteral("QtdEstoque"), Value::real(stock)},
             {QStringLiteral("QtdEstoqMin"), Value::real(minimum)},
             {QStringLiteral("EstoqMin"), Value::boolean(false)}});
    };
    add(1, true, 4, 5);
    add(2, true, 5, 5);
    add(3, false, 1, 5);
    StockCheckClearing clearing(db.connection());
    ASSERT_TRUE(clearing.execute().done());
    EXPECT_EQ(clearing.cleared(), 2);
    auto count = [&](const char* where) {
        return db
            ->scalar(QStringLiteral("Select Count(*) From Produtos Where ") +
                     QString::fromLatin1(where))
            .toInteger();
    };
    EXPECT_EQ(count("AtuEstok = 1 Or DataAtuEstok Is Not Null"), 0);
    EXPECT_EQ(count("Cod = 1 And EstoqMin = 1"), 1);
    EXPECT_EQ(count("Cod = 2 And EstoqMin = 0"), 1);
    EXPECT_EQ(count("Cod = 3 And EstoqMin = 0"), 1);  // not checked: not touched

    StockCheckClearing none(db.connection());
    ASSERT_TRUE(none.execute().done());
    EXPECT_EQ(none.cleared(), 0);
}

}  // namespace
