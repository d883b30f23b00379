#include <gtest/gtest.h>

#include "dates.h"
#include "money.h"

using namespace morven;

TEST(Money, RoundsHalvesToEvenAtTheFifthDecimal) {
    struct Case {
        long double in;
        std::int64_t units;
    } cases[] = {
        {1.00005L, 10000}, {1.00015L, 10002}, {1.00025L, 10002}, {-1.00015L, -10002},
        {12.987L, 129870}, {10.00L * 1.35L, 135000}, {9.99L * 1.30L, 129870},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.in).units(), c.units) << (double)c.in;
}

TEST(Dates, DataSqlAndDataValida) {
    EXPECT_EQ(DataSql(QDate(2024, 3, 5)), QStringLiteral("#03/05/2024#"));
    EXPECT_EQ(DataSql(QDate(2024, 3, 5), false), QStringLiteral("#3/5/2024#"));
    EXPECT_TRUE(DataValida(QStringLiteral("31/12/2024")));
    for (const char* bad : {"1/12/2024", "31-12-2024", "31/02/2024", "", "aa/bb/cccc"})
        EXPECT_FALSE(DataValida(QString::fromLatin1(bad))) << bad;
}
