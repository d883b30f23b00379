#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "data_error.h"
#include "data_test_util.h"
#include "dates.h"
#include "display_format.h"
#include "money.h"

using namespace morven;
using morven::test::errorText;
using morven::test::u8;

TEST(Money, RoundsHalvesToEvenAtTheFifthDecimal) {
    struct Case {
        long double in;
        std::int64_t units;
    } cases[] = {
        {1.00005L, 10000}, {1.00015L, 10002},        {1.00025L, 10002},       {-1.00015L, -10002},
        {12.987L, 129870}, {10.00L * 1.35L, 135000}, {9.99L * 1.30L, 129870},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.in).units(), c.units) << (double)c.in;
}

TEST(Money, ToTheCentavoHalvesToEvenAndAsShownHalvesAwayFromZero) {
    const struct {
        std::int64_t units;
        std::int64_t centavo;  // centavosOf, in units
        std::int64_t shown;    // asShown, in units
    } cases[] = {
        {403650, 403600, 403700},     // 40,365: a price from a cost of 29,90 at 35%
        {403750, 403800, 403800},     // 40,375: the even centavo is above
        {403651, 403700, 403700},     // past the half
        {403649, 403600, 403600},     // short of it
        {807300, 807300, 807300},     // already in centavos
        {-403650, -403600, -403700},  // negative amounts the same way
        {-403750, -403800, -403800},
        {-403651, -403700, -403700},
        {-50, 0, -100},  // -0,005
        {50, 0, 100},
        {150, 200, 200},
        {0, 0, 0},
        {123456789012345600, 123456789012345600, 123456789012345600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(Money::centavosOf(m.toLongDouble()).units(), c.centavo);
        EXPECT_EQ(m.asShown().units(), c.shown);
    }
    // The extremes of the range show the centavo they are in.
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<std::int64_t>::max()).asShown().units(),
              9223372036854775800);
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<std::int64_t>::min()).asShown().units(),
              -9223372036854775800);
    // Worked out in long double and rounded once: 1,5 × 12,35 is 18,525.
    EXPECT_EQ(Money::centavosOf(12.35L * 1.5L).units(), 185200);
    EXPECT_EQ(Money::centavosOf(29.90L / 100 * 35 + 29.90L).units(), 403600);
    EXPECT_EQ(Money::centavosOf(0.1 + 0.2).units(), 3000);
    EXPECT_THROW(Money::centavosOf(1e17L), DataError);
}

TEST(Dates, DataSqlAndDataValida) {
    EXPECT_EQ(DataSql(QDate(2024, 3, 5)), QStringLiteral("#03/05/2024#"));
    EXPECT_EQ(DataSql(QDate(2024, 3, 5), false), QStringLiteral("#3/5/2024#"));
    EXPECT_TRUE(DataValida(QStringLiteral("31/12/2024")));
    for (const char* bad : {"1/12/2024", "31-12-2024", "31/02/2024", "", "aa/bb/cccc"})
        EXPECT_FALSE(DataValida(QString::fromLatin1(bad))) << bad;
}

TEST(Money, PriceFromCostAddsTheIndexAndRoundsOnce) {
    const struct {
        const char* cost;
        const char* index;  // percentage added
        std::int64_t units;
        const char* shown;
    } cases[] = {
        {"10,00", "35", 135000, "13,50"},   {"9,99", "30", 129870, "12,99"},
        {"0,01", "50", 150, "0,02"},        {"1.234,56", "0", 12345600, "1.234,56"},
        {"3,33", "33,3333", 44400, "4,44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        const Money cost = *Money::parse(QString::fromUtf8(c.cost));
        const Money index = *Money::parse(QString::fromUtf8(c.index));
        const Money price = cost.times(1 + index.toLongDouble() / 100);
        EXPECT_EQ(price.units(), c.units);
        EXPECT_EQ(price.toDisplayString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(formatNumber(price.toLongDouble(), QStringLiteral(",0.00")),
                  QString::fromUtf8(c.shown));
        EXPECT_EQ((cost + cost.times(index.toLongDouble() / 100)).units(), c.units);
    }
}

TEST(Money, ReadsTypedAmountsExactly) {
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"1234.56", 12345600},
        {"12,5", 125000},
        {"R$ 1.234,56", 12345600},
        {"-3,10", -31000},
        {"1.234", 12340000},
        {"0,00005", 0},
        {"0,00015", 2},
        {"2,00025", 20002},
        {"12,987", 129870},
        {",5", 5000},
        {"922.337.203.685.477,5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477,5807", -std::numeric_limits<std::int64_t>::max()},
        {"922337203685477,58075", std::nullopt},  // rounds beyond the money range
        {"922337203685477,5808", std::nullopt},
        {"999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = Money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(m.has_value(), c.units.has_value());
        if (m) {
            EXPECT_EQ(m->units(), *c.units);
        }
    }
}

TEST(Money, DoublesRoundAsTheDecimalTheyPrint) {
    // 1.00015 and 2.675 are not exact in binary; the money value is the decimal
    // that was written, rounded once with halves to even.
    EXPECT_EQ(Money::fromDouble(static_cast<double>(1.00015)).units(), 10002);
    EXPECT_EQ(Money::fromDouble(static_cast<double>(1.00025)).units(), 10002);
    EXPECT_EQ(Money::fromDouble(static_cast<double>(2.675)).units(), 26750);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Money::fromDouble(-0.00005L).units(), 0);
}

TEST(Money, ShowsTwoDecimalsAndRefusesOverflow) {
    const struct {
        std::int64_t units;
        const char* shown;
        const char* plain;
    } cases[] = {
        {12345600, "1.234,56", "1234.56"},
        {-12345600, "-1.234,56", "-1234.56"},
        {1250, "0,13", "0.125"},
        {-1250, "-0,13", "-0.125"},
        {40, "0,00", "0.004"},
        {-40, "0,00", "-0.004"},
        {12345678912345, "1.234.567.891,23", "1234567891.2345"},
        {50000, "5,00", "5.00"},
        {std::numeric_limits<std::int64_t>::max(), "922.337.203.685.477,58",
         "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,58",
         "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(Money::fromUnits(c.units).toDisplayString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Money::fromUnits(c.units).toPlainString(), QString::fromUtf8(c.plain));
    }
    const Money big = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(big + Money::fromUnits(1), DataError);
    EXPECT_THROW(Money::fromUnits(std::numeric_limits<std::int64_t>::min()) - Money::fromUnits(1),
                 DataError);
    EXPECT_THROW(Money::fromDouble(1e20L), DataError);
}

TEST(DisplayFormat, FormatsNumbersAsTheScreensShowThem) {
    const struct {
        const char* format;
        long double value;
        const char* shown;
    } cases[] = {
        {",0.00", 1234.5L, "1.234,50"},
        {",0.00", -1234.5L, "-1.234,50"},
        {",0.00", 0, "0,00"},
        {",0.00", 1234567.891L, "1.234.567,89"},
        {",0.00", 2.675, "2,68"},  // halves away from zero, as written
        {",0.00", 1.005, "1,01"},
        {",0.00", 999.995L, "1.000,00"},
        {",0.00", -0.001L, "0,00"},
        {",0.00", 12.987L, "12,99"},
        {"0000", 7, "0007"},
        {"0000", 12345, "12345"},
        {"00000", 12, "00012"},
        {"00000", -7, "-00007"},
        {"R$ ,0.00", 1234.5L, "R$ 1.234,50"},
        {"R$ ,0.00", -5, "-R$ 5,00"},
        {",0.00;-,0.00", -3.5L, "-3,50"},
        {",0.00;(,0.00)", -3.5L, "(3,50)"},
        {",0.00;(,0.00)", 3.5L, "3,50"},
        {"#0.00", 0.5L, "0,50"},
        {"#0.00", 1234.5L, "1234,50"},
        {"#,##0.00", 1234.5L, "1.234,50"},
        {"0.##", 1.5L, "1,5"},
        {"0.##", 2, "2"},
        {"", 1234.5L, "1234,5"},
        // A section without digit placeholders is shown as it is.
        {",0.00;(,0.00);-", 0, "-"},
        {",0.00;(,0.00);Zero", 0, "Zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(static_cast<double>(c.value)));
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown));
    }
}

TEST(Dates, AddMonthsKeepsTheDayOrTakesTheLastDayOfTheMonth) {
    const struct {
        QDate from;
        int months;
        QDate to;
    } cases[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},  {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2024, 3, 31), 1, QDate(2024, 4, 30)},  {QDate(2024, 11, 15), 3, QDate(2025, 2, 15)},
        {QDate(2024, 12, 31), 2, QDate(2025, 2, 28)}, {QDate(2024, 2, 29), 12, QDate(2025, 2, 28)},
        {QDate(2024, 3, 31), -1, QDate(2024, 2, 29)}, {QDate(2024, 1, 15), -1, QDate(2023, 12, 15)},
        {QDate(2024, 5, 10), 0, QDate(2024, 5, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " + " + std::to_string(c.months));
        EXPECT_EQ(Dates::addMonths(c.from, c.months), c.to);
    }
}

TEST(Dates, MoreDataSqlAndDataValidaCases) {
    EXPECT_EQ(DataSql(QDate(2024, 12, 25)), QStringLiteral("#12/25/2024#"));
    EXPECT_EQ(DataSql(QDate(2024, 1, 9), false), QStringLiteral("#1/9/2024#"));
    EXPECT_EQ(DataSql(QDate(2024, 1, 9)), QStringLiteral("#01/09/2024#"));
    for (const char* good : {"29/02/2024", "01/01/2000", "05/03/2024"})
        EXPECT_TRUE(DataValida(QString::fromLatin1(good))) << good;
    for (const char* bad : {"29/02/2023", "31/04/2024", "00/01/2024", "01/13/2024", "31/12/2024 ",
                            " 1/12/2024", "31.12.2024", "2024/12/31"})
        EXPECT_FALSE(DataValida(QString::fromLatin1(bad))) << bad;
}

TEST(Dates, StorageTextIsAlwaysTheSameShape) {
    const QDateTime moment = Dates::make(QDate(2024, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(Dates::toStorage(moment), QStringLiteral("2024-03-05 09:07:03"));
    EXPECT_EQ(Dates::fromStorage(QStringLiteral("2024-03-05 09:07:03")), moment);
    EXPECT_EQ(Dates::fromStorage(QStringLiteral("2024-03-05")), Dates::make(QDate(2024, 3, 5)));
    for (const char* bad : {"2024-02-30 00:00:00", "2024-3-5", "05/03/2024", "2024-03-05 24:00:00"})
        EXPECT_FALSE(Dates::fromStorage(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Dates::toDisplay(Dates::make(QDate(2024, 3, 5))), QStringLiteral("05/03/2024"));
    EXPECT_EQ(Dates::toDisplay(moment), QStringLiteral("05/03/2024 09:07:03"));
}

TEST(Dates, EveryStorageTextReadsBackAsItWasAndNoOtherIsWritten) {
    // Year 0000 is what an older copy wrote for the day after 31/12/9999.
    for (const char* text : {"0000-01-01 00:00:00", "0000-02-29 12:00:00", "0001-01-01 00:00:00",
                             "1900-03-01 08:15:00", "2024-02-29 23:59:59", "9999-12-31 23:59:59"}) {
        SCOPED_TRACE(text);
        const auto moment = Dates::fromStorage(QString::fromLatin1(text));
        ASSERT_TRUE(moment.has_value());
        EXPECT_EQ(Dates::toStorage(*moment), QString::fromLatin1(text));
        EXPECT_EQ(Value::dateTime(*moment).toText(), QString::fromLatin1(text));
    }
    EXPECT_EQ(Dates::toTicks(*Dates::fromStorage(QStringLiteral("0001-01-02 00:00:01"))), 86401);
    EXPECT_EQ(Dates::toDisplay(*Dates::fromStorage(QStringLiteral("0000-01-01 00:00:00"))),
              QStringLiteral("01/01/0000"));
    EXPECT_FALSE(Dates::fromStorage(QStringLiteral("0001-02-29 00:00:00")).has_value());

    // Beyond the years a storage text holds nothing is written.
    const QDateTime after = Dates::make(QDate(9999, 12, 31).addDays(1));
    EXPECT_EQ(errorText([&] { Dates::toStorage(after); }), Dates::outOfRangeText());
    EXPECT_EQ(errorText([&] { Value::dateTime(after).toText(); }), Dates::outOfRangeText());
}

TEST(Dates, TheShopsDaysAndTheArithmeticThatStaysInThem) {
    EXPECT_EQ(Dates::outOfRangeText(),
              u8("Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."));
    const struct {
        QDate from;
        qint64 days;
        std::optional<QDate> to;
    } cases[] = {
        {QDate(2024, 2, 28), 1, QDate(2024, 2, 29)},
        {QDate(2199, 12, 30), 1, QDate(2199, 12, 31)},
        {QDate(2199, 12, 31), 1, std::nullopt},
        {QDate(1900, 1, 2), -1, QDate(1900, 1, 1)},
        {QDate(1900, 1, 1), -1, std::nullopt},
        {QDate(9999, 12, 31), 1, std::nullopt},
        {QDate(9999, 12, 31), -3000000, std::nullopt},
        {QDate(), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " + " + std::to_string(c.days));
        EXPECT_EQ(Dates::addDays(c.from, c.days), c.to);
    }
    for (const char* good : {"01/01/1900", "31/12/2199"})
        EXPECT_TRUE(DataValida(QString::fromLatin1(good))) << good;
    for (const char* bad : {"31/12/1899", "01/01/2200", "31/12/9999", "01/01/0001"})
        EXPECT_FALSE(DataValida(QString::fromLatin1(bad))) << bad;
}
