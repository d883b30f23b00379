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

TEST(PriceRule, PriceFromCostIsInCentavosRoundedOnceHalvesToEven) {
    struct Case {
        const char* cost;
        const char* index;
        std::int64_t units;  // the stored value, in 1/10000
        const char* shown;
    } cases[] = {
        {"10.00", "35", 135000, "13,50"},  // the sale price example
        {"10.00", "20", 120000, "12,00"},  // its minimum price
        {"10.00", "0", 100000, "10,00"},   // no index: the cost itself
        {"29.90", "35", 403600, "40,36"},  // 40,365: half, to the even centavo
        {"32.30", "25", 403800, "40,38"},  // 40,375
        {"9.99", "30", 129900, "12,99"},   // 12,987
        {"8.00", "40", 112000, "11,20"},
        {"8.00", "25", 100000, "10,00"},
        {"100.00", "12.3456", 1123500, "112,35"},  // the index at its four decimals
        {"12.3457", "10", 135800, "13,58"},        // the cost at its four: 13,58027
        {"10.01", "0.0499", 100100, "10,01"},      // 10,01499499 once, not 10,0150 then 10,02
        {"0.01", "50", 200, "0,02"},               // 0,015
        {"0.03", "50", 400, "0,04"},               // 0,045
        {"0.0001", "50", 0, "0,00"},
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
