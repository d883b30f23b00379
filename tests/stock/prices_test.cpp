#include <gtest/gtest.h>

#include <limits>

#include "data_error.h"
#include "money.h"
#include "prices.h"

using namespace morven;

namespace {

Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

TEST(PriceRule, PriceFromCostIsRoundedOnceHalvesToEven) {
    struct Case {
        const char* cost;
        const char* index;
        std::int64_t units;  // the stored value, in 1/10000
        const char* shown;
    } cases[] = {
        {"10.00", "35", 135000, "13,50"},  // the sale price example
        {"10.00", "20", 120000, "12,00"},  // its minimum price
        {"10.00", "0", 100000, "10,00"},   // no index: the cost itself
        {"9.99", "30", 129870, "12,99"},   // four places kept, two shown
        {"8.00", "40", 112000, "11,20"},
        {"8.00", "25", 100000, "10,00"},
        {"100.00", "12.3456", 1123456, "112,35"},  // the index at its four decimals
        {"0.0001", "50", 2, "0,00"},         // 0.00015 once (not 0.0001 + 0.00005 rounded apart)
        {"0.0003", "50", 4, "0,00"},         // 0.00045: half, to the even 4
        {"0.0005", "50", 8, "0,00"},         // 0.00075
        {"12.3457", "10", 135803, "13,58"},  // 13.58027
        {"0", "35", 0, "0,00"},
    };
    for (const Case& c : cases) {
        Money price = priceFromCost(m(c.cost), m(c.index));
        EXPECT_EQ(price.units(), c.units) << c.cost << " at " << c.index << "%";
        EXPECT_EQ(price.toDisplayString(), QString::fromLatin1(c.shown))
            << c.cost << " at " << c.index << "%";
    }
}

TEST(PriceRule, StockValueIsQuantityTimesSalePrice) {
    struct Case {
        double quantity;
        const char* price;
        std::int64_t units;
    } cases[] = {
        {4, "2.50", 100000},                        // 10.00
        {0, "2.50", 0},        {1.5, "0.0001", 2},  // 0.00015, to the even 2
        {2.5, "0.0001", 2},                         // 0.00025, to the even 2
        {0.333, "3.00", 9990},                      // a fraction of a unit
        {-2, "5.00", -100000},                      // stock sold beyond what was counted
        {3, "12,987", 389610},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stockValue(c.quantity, m(c.price)).units(), c.units)
            << c.quantity << " x " << c.price;
}

TEST(PriceRule, ResultsBeyondTheMoneyRangeAreRefused) {
    EXPECT_THROW(stockValue(std::numeric_limits<double>::quiet_NaN(), m("1.00")), DataError);
    EXPECT_THROW(stockValue(std::numeric_limits<double>::infinity(), m("1.00")), DataError);
    EXPECT_THROW(stockValue(1e30, m("1.00")), DataError);
    EXPECT_THROW(priceFromCost(m("900000000000000"), m("1000")), DataError);
}

}  // namespace
