#include <gtest/gtest.h>

#include "connection.h"
#include "sales_chart_data.h"
#include "sales_charts.h"
#include "sales_queries_fixture.h"

using namespace morven;
using namespace morven::test;

namespace {

Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

class SalesChartDataTest : public SalesQueriesTest {
  protected:
    // An order concluded and then returned to the seller: open again, its
    // items keeping the date of the conclusion.
    int addReturnedOrder(const QDateTime& moment, const std::vector<Item>& items) {
        const int order = addOrder(State::Concluded, moment, 1, 1, items);
        db->execute(QStringLiteral("Update Pedido Set Concluido = False Where Cod = :c"),
                    {{QStringLiteral("c"), Value::integer(order)}});
        return order;
    }
    void setMethod(int order, int method) {
        db->execute(QStringLiteral("Update Pedido Set CdFormaPagto = :m Where Cod = :c"),
                    {{QStringLiteral("m"), Value::integer(method)},
                     {QStringLiteral("c"), Value::integer(order)}});
    }
};

TEST_F(SalesChartDataTest, MonthsEndWithTheLastDaysMonthAndSitBesideTheYearBefore) {
    // Twelve months from jul/24 to jun/25, each whole; the year before from
    // jul/23 to jun/24.
    addOrder(State::Received, at(2024, 7, 1, 0, 0), 1, 1, {{screws, 1, "10,00"}});
    addOrder(State::Concluded, at(2025, 6, 30, 23, 59), 1, 1, {{screws, 1, "20,00"}});
    addOrder(State::Received, at(2024, 6, 30, 23, 59), 1, 1, {{screws, 1, "3,00"}});
    addOrder(State::Received, at(2023, 7, 15), 1, 1, {{screws, 1, "4,00"}});
    addOrder(State::Received, at(2024, 2, 29), 1, 1, {{screws, 1, "5,00"}});
    addOrder(State::Received, at(2025, 2, 1), 1, 1, {{screws, 2, "0,35"}}, "0,20");
    addOrder(State::Received, at(2025, 2, 28, 12, 0), 1, 1, {{screws, 1, "1,10"}});
    // Outside both years, a quote and a returned order: none of them counts.
    addOrder(State::Received, at(2025, 7, 1, 0, 0), 1, 1, {{screws, 1, "100,00"}});
    addOrder(State::Received, at(2023, 6, 30, 23, 59), 1, 1, {{screws, 1, "100,00"}});
    addOrder(State::Open, at(2025, 1, 10), 1, 1, {{screws, 1, "100,00"}});
    addReturnedOrder(at(2025, 1, 11), {{screws, 1, "100,00"}});

    const auto months = monthlySales(tab.connection(), QDate(2025, 6, 15));
    ASSERT_EQ(months.size(), 12u);
    struct Expected {
        int index;
        const char* name;
        const char* sales;
        const char* previousYear;
    } expected[] = {{0, "jul/24", "10,00", "4,00"},
                    {6, "jan/25", "0", "0"},
                    {7, "fev/25", "1,60", "5,00"},
                    {11, "jun/25", "20,00", "3,00"}};
    for (const Expected& e : expected) {
        const MonthSales& m = months[static_cast<size_t>(e.index)];
        EXPECT_EQ(chartMonthName(m.month), QString::fromLatin1(e.name));
        EXPECT_EQ(m.sales, money(e.sales)) << e.name;
        EXPECT_EQ(m.previousYear, money(e.previousYear)) << e.name;
    }
    Money all;
    for (const MonthSales& m : months) all += m.sales + m.previousYear;
    EXPECT_EQ(all, money("43,60"));
}

TEST_F(SalesChartDataTest, BestSellersAreTheTenLargestValuesTiesByNameWithTheirQuantities) {
    // Twelve more products; product k sells k × 10,00 in two orders.
    std::vector<int> products;
    for (int k = 1; k <= 12; ++k)
        products.push_back(addProduct(
            1000 + k, QStringLiteral("Produto %1").arg(k, 2, 10, QLatin1Char('0')), "1,00"));
    for (int k = 1; k <= 12; ++k) {
        const QByteArray price = QByteArray::number(k * 5) + ",00";
        addOrder(State::Received, at(2024, 11, 1, 8, 0), 1, 1,
                 {{products[static_cast<size_t>(k - 1)], 1, price.constData()}});
        addOrder(State::Concluded, at(2024, 11, 30, 18, 0), 1, 1,
                 {{products[static_cast<size_t>(k - 1)], 0.5,
                   (QByteArray::number(k * 10) + ",00").constData()}});
    }
    // Ties with product 12 (120,00): the hammer and the tape, by name.
    addOrder(State::Received, at(2024, 11, 10), 1, 1,
             {{hammer, 3, "40,00"}, {tape, 4, "20,00"}, {tape, 2, "20,00"}});
    // Screws sold more but were taken back, partly in the period: net 0.
    addOrder(State::Received, at(2024, 11, 12), 1, 1, {{screws, 50, "10,00"}});
    addOrder(State::Received, at(2024, 11, 13), 1, 1, {{screws, -50, "10,00"}});
    // Outside the period, a quote and a returned order: none of them counts.
    addOrder(State::Received, at(2024, 12, 1, 0, 0), 1, 1, {{products[0], 1, "900,00"}});
    addOrder(State::Received, at(2024, 10, 31, 23, 59), 1, 1, {{products[0], 1, "900,00"}});
    addOrder(State::Open, at(2024, 11, 15), 1, 1, {{products[0], 1, "900,00"}});
    addReturnedOrder(at(2024, 11, 16), {{products[0], 1, "900,00"}});

    const auto best =
        bestSellingProducts(tab.connection(), QDate(2024, 11, 1), QDate(2024, 11, 30));
    ASSERT_EQ(best.size(), 10u);
    const char* names[] = {"Fita isolante", "Martelo de unha", "Produto 12", "Produto 11",
                           "Produto 10",    "Produto 09",      "Produto 08", "Produto 07",
                           "Produto 06",    "Produto 05"};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(best[i].name, u8(names[i])) << i;
    EXPECT_EQ(best[0].value, money("120,00"));
    EXPECT_EQ(best[0].quantity, 6.0);
    EXPECT_EQ(best[2].value, money("120,00"));
    EXPECT_EQ(best[2].quantity, 1.5);
    EXPECT_EQ(best[2].product, products[11]);
    EXPECT_EQ(best[9].value, money("50,00"));

    EXPECT_EQ(
        bestSellingProducts(tab.connection(), QDate(2024, 11, 1), QDate(2024, 11, 30), 3).size(),
        3u);
}

TEST_F(SalesChartDataTest, ReceiptsSumTheReceivedOrdersByMethodTheLargestFirst) {
    db->execute(u8("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Cartão', 1)"));
    db->execute(u8("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Pix', 1)"));
    const int card = static_cast<int>(
        db->scalar(u8("Select Cod From FormaPagto Where Nome = 'Cartão'")).toInteger());
    // Cash 35,00 + 5,00; card 60,00 less a discount of 1,00; a method no
    // longer registered 7,00.
    addOrder(State::Received, at(2024, 11, 1, 0, 0), 1, 1, {{hammer, 1, "35,00"}});
    addOrder(State::Received, at(2024, 11, 30, 23, 59), 1, 1, {{tape, 1, "5,00"}});
    setMethod(addOrder(State::Received, at(2024, 11, 5), 1, 1, {{tape, 3, "20,00"}}, "1,00"), card);
    setMethod(addOrder(State::Received, at(2024, 11, 6), 1, 1, {{tape, 1, "7,00"}}), 99);
    // Not received yet, a quote, and outside the period.
    setMethod(addOrder(State::Concluded, at(2024, 11, 7), 1, 1, {{hammer, 9, "35,00"}}), card);
    addOrder(State::Open, at(2024, 11, 8), 1, 1, {{hammer, 9, "35,00"}});
    addOrder(State::Received, at(2024, 12, 1, 0, 0), 1, 1, {{hammer, 9, "35,00"}});

    const auto receipts =
        receiptsByPaymentMethod(tab.connection(), QDate(2024, 11, 1), QDate(2024, 11, 30));
    ASSERT_EQ(receipts.size(), 3u);
    EXPECT_EQ(receipts[0].name, u8("Cartão"));
    EXPECT_EQ(receipts[0].value, money("59,00"));
    EXPECT_EQ(receipts[1].name, u8("Dinheiro"));
    EXPECT_EQ(receipts[1].value, money("40,00"));
    EXPECT_EQ(receipts[2].name, QString());
    EXPECT_EQ(receipts[2].method, 99);
    EXPECT_EQ(receipts[2].value, money("7,00"));
}

TEST_F(SalesChartDataTest, AnEmptyPeriodGivesEmptyMonthsAndNoBarsOrShares) {
    addOrder(State::Received, at(2025, 11, 5), 1, 1, {{hammer, 1, "35,00"}});
    const QDate first(2026, 12, 1), last(2026, 12, 31);
    const auto months = monthlySales(tab.connection(), last);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(chartMonthName(months.front().month), QStringLiteral("jan/26"));
    for (const MonthSales& m : months) {
        EXPECT_EQ(m.sales, Money());
        EXPECT_EQ(m.previousYear, m.month == QDate(2026, 11, 1) ? money("35,00") : Money());
    }
    EXPECT_TRUE(bestSellingProducts(tab.connection(), first, last).empty());
    EXPECT_TRUE(receiptsByPaymentMethod(tab.connection(), first, last).empty());
}

}  // namespace
