#include <gtest/gtest.h>

#include "cash_balance_recompute.h"
#include "cash_closing.h"
#include "cash_shop.h"
#include "test_database.h"

using namespace morven;

namespace {

const QDate kStart(2024, 3, 1);

class CashClosingTest : public ::testing::Test {
  protected:
    CommandResult close(const QDate& date, std::optional<QDate> restricted = std::nullopt,
                        Connection* connection = nullptr) {
        Connection& c = connection ? *connection : db.connection();
        CashClosing closing(c, currentCashPeriod(c), date, restricted);
        return closing.execute();
    }
    std::int64_t saldo(std::int64_t cod) {
        return shop.units("Select Saldo From Caixa Where Cod = :k", cod);
    }
    bool ok(std::int64_t cod) {
        return shop.value(QStringLiteral("Select Ok From Caixa Where Cod = :k"), cod).toBoolean();
    }

    test::TestDatabase db;
    test::CashShop shop{db.connection()};
};

TEST_F(CashClosingTest, RunningBalancesFromTheOpeningBalanceCloseThePeriodAndOpenTheNext) {
    const std::int64_t period = shop.period(kStart, 1'000'000);  // 100,00
    // Stored out of date order: the closing goes by date, then by code.
    const std::int64_t c10 = shop.cash(QDate(2024, 3, 6), 2, 100'000);  // credit 10,00
    const std::int64_t c50 = shop.cash(QDate(2024, 3, 5), 2, 500'000);  // credit 50,00
    const std::int64_t d30 = shop.cash(QDate(2024, 3, 5), 3, 300'000);  // debit 30,00
    const std::int64_t blank = shop.cash(QDate(), 1, 0);                // a deleted row

    CommandResult r = close(QDate(2024, 3, 31));
    ASSERT_TRUE(r.done()) << r.message.toStdString();
    EXPECT_EQ(saldo(c50), 1'500'000);
    EXPECT_EQ(saldo(d30), 1'200'000);
    EXPECT_EQ(saldo(c10), 1'300'000);
    EXPECT_TRUE(ok(c50) && ok(d30) && ok(c10));
    EXPECT_FALSE(ok(blank));
    EXPECT_TRUE(
        shop.value(QStringLiteral("Select Saldo From Caixa Where Cod = :k"), blank).isNull());

    auto closed = [&](const char* column) {
        return shop.units(
            (std::string("Select ") + column + " From CaixaFech Where Cod = :k").c_str(), period);
    };
    EXPECT_EQ(closed("VrCreditos"), 600'000);
    EXPECT_EQ(closed("VrDebitos"), 300'000);
    EXPECT_EQ(closed("SaldoFinal"), 1'300'000);
    EXPECT_EQ(shop.value(QStringLiteral("Select DataFinal From CaixaFech Where Cod = :k"), period)
                  .toText(),
              QStringLiteral("2024-03-31 00:00:00"));
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = True"), 1);
    EXPECT_EQ(shop.value(QStringLiteral("Select DataInicial || '|' || SaldoInicial From CaixaFech "
                                        "Where Ativo = True And Cod <> :k"),
                         period)
                  .toText(),
              QStringLiteral("2024-04-01 00:00:00|1300000"));
}

TEST_F(CashClosingTest, ARestrictedClosingLeavesLaterRowsOpenForTheNextPeriod) {
    shop.period(kStart, 0);
    const std::int64_t before = shop.cash(QDate(2024, 2, 20), 2, 70'000);  // older, still open
    const std::int64_t onDay = shop.cash(QDate(2024, 3, 10), 3, 20'000);
    const std::int64_t after = shop.cash(QDate(2024, 3, 11), 2, 990'000);

    ASSERT_TRUE(close(QDate(2024, 3, 10), QDate(2024, 3, 10)).done());
    EXPECT_TRUE(ok(before) && ok(onDay));
    EXPECT_FALSE(ok(after));
    EXPECT_EQ(saldo(onDay), 50'000);

    // The next closing starts from the balance carried over.
    ASSERT_TRUE(close(QDate(2024, 3, 31)).done());
    EXPECT_EQ(saldo(after), 1'040'000);
}

TEST_F(CashClosingTest, RefusalsChangeNothing) {
    shop.period(kStart, 0);
    const std::int64_t row = shop.cash(QDate(2024, 3, 5), 2, 10'000);
    struct Case {
        const char* what;
        QDate date;
        std::optional<QDate> restricted;
        QString message;
    } cases[] = {
        {"no closing date", QDate(), std::nullopt, CashClosing::invalidPeriodText()},
        {"before the period", QDate(2024, 2, 29), std::nullopt, CashClosing::invalidPeriodText()},
        {"nothing up to the date", QDate(2024, 3, 2), QDate(2024, 3, 2),
         CashClosing::nothingToCloseText()},
        // The next period would start on a date the program does not store.
        {"the last day", QDate(2199, 12, 31), std::nullopt, Dates::outOfRangeText()},
        {"a far year", QDate(9999, 12, 31), std::nullopt, Dates::outOfRangeText()},
    };
    for (const Case& c : cases) {
        CommandResult r = close(c.date, c.restricted);
        EXPECT_EQ(r.outcome, CommandResult::Outcome::Refused) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
    EXPECT_FALSE(ok(row));
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 1);
    // The start date itself is accepted.
    EXPECT_TRUE(close(kStart).done());
    // So is the day before the last day, and the next period starts on it.
    shop.cash(QDate(2024, 3, 5), 2, 10'000);
    EXPECT_TRUE(close(QDate(2199, 12, 30)).done());
    EXPECT_EQ(shop.value(QStringLiteral("Select DataInicial From CaixaFech Where Ativo = True And "
                                        "Cod > :k"),
                         0)
                  .toDateTime()
                  .date(),
              QDate(2199, 12, 31));
}

TEST_F(CashClosingTest, WithoutACurrentPeriodTheClosingWritesTheClosedPeriodItself) {
    const std::int64_t row = shop.cash(QDate(2024, 3, 5), 3, 40'000);
    ASSERT_TRUE(close(QDate(2024, 3, 31)).done());
    EXPECT_EQ(saldo(row), -40'000);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = False And DataInicial Is "
                         "Null And SaldoFinal = -40000"),
              1);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = True And SaldoInicial = "
                         "-40000"),
              1);
}

TEST_F(CashClosingTest, TwoCopiesCannotCloseTheSamePeriodTwice) {
    shop.period(kStart, 0);
    shop.cash(QDate(2024, 3, 5), 2, 10'000);
    std::unique_ptr<Connection> other = db.openAnother();
    // Both copies show the same current period.
    CashClosing first(db.connection(), currentCashPeriod(db.connection()), QDate(2024, 3, 31),
                      std::nullopt);
    CashClosing second(*other, currentCashPeriod(*other), QDate(2024, 3, 31), std::nullopt);
    ASSERT_TRUE(first.execute().done());
    shop.cash(QDate(2024, 4, 2), 2, 10'000);  // open in the new period
    CommandResult r = second.execute();
    EXPECT_EQ(r.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(r.message, CashClosing::closedElsewhereText());
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech"), 2);
    EXPECT_EQ(shop.count("Select count(*) From Caixa Where Ok = False"), 1);
}

TEST_F(CashClosingTest, BalanceRecomputationStartsFromZeroAndLeavesOpenRowsAlone) {
    const std::int64_t c100 = shop.cash(QDate(2024, 1, 2), 2, 1'000'000, true, Value());
    const std::int64_t d40 =
        shop.cash(QDate(2024, 1, 2), 3, 400'000, true, Value::money(Money::fromUnits(1)));
    const std::int64_t c15 =
        shop.cash(QDate(2024, 1, 3), 2, 150'000, true, Value::money(Money::fromUnits(750'000)));
    const std::int64_t open = shop.cash(QDate(2024, 1, 4), 2, 10'000);
    CashBalanceRecompute recompute(db.connection());
    ASSERT_TRUE(recompute.execute().done());
    EXPECT_EQ(saldo(c100), 1'000'000);
    EXPECT_EQ(saldo(d40), 600'000);
    EXPECT_EQ(saldo(c15), 750'000);
    EXPECT_TRUE(
        shop.value(QStringLiteral("Select Saldo From Caixa Where Cod = :k"), open).isNull());
    EXPECT_EQ(recompute.rowsRead(), 3);
}

}  // namespace
