#include <gtest/gtest.h>

#include "dates.h"
#include "installment_settlement.h"
#include "installments.h"
#include "money.h"
#include "table.h"
#include "test_database.h"

using namespace morven;

namespace {

QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

TEST(DueDates, StepsAndPreview) {
    struct Case {
        DuePeriod period;
        QDate first;
        int count;
        QDate preview;
    };
    const Case cases[] = {
        {DuePeriod::Week, d(5, 1, 2024), 4, d(26, 1, 2024)},  // a Friday
        {DuePeriod::Fortnight, d(1, 3, 2024), 3, d(29, 3, 2024)},
        {DuePeriod::Month, d(31, 1, 2024), 3, d(31, 3, 2024)},
        {DuePeriod::TwoMonths, d(31, 12, 2023), 2, d(29, 2, 2024)},
        {DuePeriod::Quarter, d(30, 11, 2023), 2, d(29, 2, 2024)},
        {DuePeriod::HalfYear, d(31, 8, 2023), 2, d(29, 2, 2024)},
        {DuePeriod::Year, d(29, 2, 2024), 2, d(28, 2, 2025)},
        {DuePeriod::Year, d(29, 2, 2024), 1, d(29, 2, 2024)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastDueDatePreview(c.first, c.count, c.period), c.preview)
            << c.first.toString().toStdString();

    // Step by step a shortened day stays shortened.
    EXPECT_EQ(nextDueDate(d(31, 1, 2023), DuePeriod::Month), d(28, 2, 2023));
    EXPECT_EQ(nextDueDate(d(28, 2, 2023), DuePeriod::Month), d(28, 3, 2023));
    EXPECT_EQ(nextDueDate(d(31, 1, 2024), DuePeriod::Fortnight), d(14, 2, 2024));
}

class InstallmentCommandTest : public ::testing::Test {
  protected:
    InstallmentCommandTest() {
        creditor =
            db->insert(QStringLiteral("Cedente"),
                       {{QStringLiteral("Nome"), Value::text(QStringLiteral("Eletro Sul"))}});
        account1 = db->insert(QStringLiteral("Conta1"),
                              {{QStringLiteral("Nome"), Value::text(QStringLiteral("Despesas"))}});
        account2 = db->insert(QStringLiteral("Conta2"),
                              {{QStringLiteral("Nome"), Value::text(QStringLiteral("Energia"))},
                               {QStringLiteral("CDConta1"), Value::integer(account1)}});
    }

    InstallmentBill bill(int count, DuePeriod period, const QDate& first, double value) {
        InstallmentBill b;
        b.count = count;
        b.period = period;
        b.doc = QStringLiteral("NF123");
        b.creditor = Value::integer(creditor);
        b.account1 = Value::integer(account1);
        b.account2 = Value::integer(account2);
        b.paymentMethod = Value::integer(1);
        b.registered = d(2, 1, 2024);
        b.firstDue = first;
        b.value = value;
        return b;
    }

    std::vector<std::pair<QString, QDate>> stored() {
        Table t(&db.connection(), QStringLiteral("Pagtos"));
        t.setSort(QStringLiteral("Reg"));
        t.open();
        std::vector<std::pair<QString, QDate>> rows;
        for (t.first(); !t.eof(); t.next())
            rows.emplace_back(t.field(QStringLiteral("Parcela")).asString(),
                              t.field(QStringLiteral("DataVcto")).asDateTime().date());
        return rows;
    }

    test::TestDatabase db;
    std::int64_t creditor = 0, account1 = 0, account2 = 0;
};

TEST_F(InstallmentCommandTest, SeventyTwoInstallmentsInOneCommit) {
    const std::uint64_t commits = db->commitCount();
    InstallmentEntry entry(db.connection(), bill(72, DuePeriod::Month, d(10, 1, 2024), 100));
    ASSERT_TRUE(entry.execute().done());
    EXPECT_EQ(db->commitCount(), commits + 1);
    auto rows = stored();
    ASSERT_EQ(rows.size(), 72u);
    EXPECT_EQ(rows.front().first, QStringLiteral("1/72"));
    EXPECT_EQ(rows.back().first, QStringLiteral("72/72"));
    EXPECT_EQ(rows.back().second, d(10, 12, 2029));
    // The value is never divided.
    EXPECT_EQ(db->scalar(QStringLiteral("Select Sum(Valor) From Pagtos")).toNumber(), 7200.0L);
    EXPECT_EQ(
        db->scalar(QStringLiteral("Select count(*) From Pagtos Where PgtoOk = 0")).toInteger(), 72);
}

TEST_F(InstallmentCommandTest, DueDatesStepFromThePreviousOne) {
    InstallmentEntry monthly(db.connection(), bill(3, DuePeriod::Month, d(31, 1, 2023), 50));
    ASSERT_TRUE(monthly.execute().done());
    InstallmentEntry weekly(db.connection(), bill(4, DuePeriod::Week, d(5, 1, 2024), -20));
    ASSERT_TRUE(weekly.execute().done());
    InstallmentEntry single(db.connection(), bill(1, DuePeriod::Year, d(7, 7, 2024), 10));
    ASSERT_TRUE(single.execute().done());
    auto rows = stored();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].second, d(31, 1, 2023));
    EXPECT_EQ(rows[1].second, d(28, 2, 2023));
    EXPECT_EQ(rows[2].second, d(28, 3, 2023));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[3 + i].second, d(5, 1, 2024).addDays(7 * i));
        EXPECT_EQ(rows[3 + i].second.dayOfWeek(), Qt::Friday);
    }
    EXPECT_EQ(rows[7], std::make_pair(QStringLiteral("1/1"), d(7, 7, 2024)));
    // A negative value is written as typed.
    EXPECT_EQ(db->scalar(QStringLiteral("Select Valor From Pagtos Where Reg = 4")).toNumber(),
              -20.0L);
}

TEST_F(InstallmentCommandTest, EveryInstallmentHasTheFullValueInCentavos) {
    // The value is not divided, so no remainder of a rounding is left: each
    // installment has the value as its box shows it.
    const struct {
        double typed;
        double stored;
    } cases[] = {{33.33, 33.33}, {33.335, 33.34}, {0.004, 0}, {-10.005, -10.01}};
    for (const auto& c : cases) {
        db->execute(QStringLiteral("Delete From Pagtos"));
        InstallmentEntry entry(db.connection(), bill(3, DuePeriod::Month, d(1, 2, 2024), c.typed));
        ASSERT_TRUE(entry.execute().done()) << c.typed;
        Table t(&db.connection(), QStringLiteral("Pagtos"));
        t.open();
        ASSERT_EQ(t.recordCount(), 3) << c.typed;
        for (t.first(); !t.eof(); t.next())
            EXPECT_DOUBLE_EQ(t.field(QStringLiteral("Valor")).asFloat(), c.stored) << c.typed;
    }
}

TEST_F(InstallmentCommandTest, ChecksInTheirOrder) {
    using Box = BillRefusal::Box;
    InstallmentBill b = bill(2, DuePeriod::Month, d(1, 2, 2024), 0);
    b.period.reset();
    b.doc.clear();
    b.creditor = Value();
    b.account1 = Value();
    b.account2 = Value();
    b.paymentMethod = Value();
    b.registered = QDate();
    b.firstDue = QDate();
    // Each fix reveals the next refusal.
    const std::vector<std::pair<Box, std::function<void()>>> steps = {
        {Box::Period, [&] { b.period = DuePeriod::Week; }},
        {Box::Doc, [&] { b.doc = QStringLiteral("X1"); }},
        {Box::Creditor, [&] { b.creditor = Value::integer(creditor); }},
        {Box::Account1, [&] { b.account1 = Value::integer(account1); }},
        {Box::Account2, [&] { b.account2 = Value::integer(account2); }},
        {Box::PaymentMethod, [&] { b.paymentMethod = Value::integer(1); }},
        {Box::Registered, [&] { b.registered = d(1, 1, 2024); }},
        {Box::FirstDue, [&] { b.firstDue = d(1, 2, 2024); }},
        {Box::Value, [&] { b.value = 0.01; }},
    };
    for (const auto& [box, fix] : steps) {
        std::optional<BillRefusal> refusal = billRefusal(b);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->box, box);
        InstallmentEntry entry(db.connection(), b);
        EXPECT_EQ(entry.execute().outcome, CommandResult::Outcome::Refused);
        fix();
    }
    EXPECT_FALSE(billRefusal(b));
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pagtos")).toInteger(), 0);
}

class SettlementTest : public InstallmentCommandTest {
  protected:
    SettlementTest() {
        InstallmentEntry entry(db.connection(), bill(1, DuePeriod::Month, d(10, 3, 2024), 200));
        EXPECT_TRUE(entry.execute().done());
        pagtos.setFilter(QStringLiteral("PgtoOk=False"));
        pagtos.open();
        pagtos.edit();
    }
    void set(const char* field, const Value& v) {
        pagtos.field(QString::fromLatin1(field)).setValue(v);
    }
    qint64 cashRows() {
        return db->scalar(QStringLiteral("Select count(*) From Caixa")).toInteger();
    }

    Table pagtos{&db.connection(), QStringLiteral("Pagtos")};
    const QDate today = d(15, 3, 2024);
};

TEST_F(SettlementTest, PaymentWritesTheCashDebitWithTheInstallment) {
    set("Juros", Value::real(5.5));
    set("Desconto", Value::real(10));
    set("DataPgto", Value::dateTime(Dates::make(d(12, 3, 2024))));
    const std::uint64_t commits = db->commitCount();
    InstallmentSettlement settlement(db.connection(), pagtos, today);
    ASSERT_TRUE(settlement.execute().done());
    EXPECT_EQ(db->commitCount(), commits + 1);
    EXPECT_EQ(db->scalar(QStringLiteral("Select PgtoOk From Pagtos")).toInteger(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Debito From Caixa")).toMoney(),
              Money::fromDouble(195.5));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Historico From Caixa")).toText(),
              QStringLiteral("Eletro Sul"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Data From Caixa")).toText(),
              QStringLiteral("2024-03-12 00:00:00"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select CdTipo From Caixa")).toInteger(), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Ok From Caixa")).toInteger(), 0);
}

TEST_F(SettlementTest, TheDebitIsTheSumOfTheAmountsAsTheScreenShowsThem) {
    // Each in centavos as shown (",0.00", halves away from zero), then summed.
    const struct {
        double valor, juros, desconto;
        std::int64_t units;
    } cases[] = {
        {200, 0.123456, 0, 2001200},       // 200,12
        {200, 0.125, 0, 2001300},          // 0,125 shows 0,13
        {200, 0.005, 0.005, 2000000},      // 0,01 less 0,01
        {100.005, 5.5, 10, 955100},        // an older value of 100,005 shows 100,01
        {33.333333, 0, 0.333333, 330000},  // 33,33 less 0,33
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        if (pagtos.isEmpty() || !pagtos.isEditing()) {
            InstallmentEntry entry(db.connection(), bill(1, DuePeriod::Month, today, 200));
            ASSERT_TRUE(entry.execute().done());
            pagtos.close();
            pagtos.open();
            pagtos.edit();
        }
        set("Valor", Value::real(c.valor));
        set("Juros", Value::real(c.juros));
        set("Desconto", Value::real(c.desconto));
        set("DataPgto", Value::dateTime(Dates::make(today)));
        InstallmentSettlement settlement(db.connection(), pagtos, today);
        ASSERT_TRUE(settlement.execute().done());
        EXPECT_EQ(db->scalar(QStringLiteral("Select Debito From Caixa Where Cod = "
                                            "(Select Max(Cod) From Caixa)"))
                      .toMoney()
                      .units(),
                  c.units);
    }
}

TEST_F(SettlementTest, WithoutPaymentDateOnlyTheChangeIsStored) {
    set("Valor", Value::real(250));
    InstallmentSettlement settlement(db.connection(), pagtos, today);
    ASSERT_TRUE(settlement.execute().done());
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Valor From Pagtos")).toNumber(), 250.0L);
    EXPECT_EQ(db->scalar(QStringLiteral("Select PgtoOk From Pagtos")).toInteger(), 0);
}

TEST_F(SettlementTest, ChecksInTheirOrderLeaveEverythingUntouched) {
    using Box = SettlementRefusal::Box;
    set("DataVcto", Value::dateTime(Dates::make(d(1, 1, 2023))));
    set("DataPgto", Value::dateTime(Dates::make(today.addDays(1))));
    set("Valor", Value::real(0));
    set("Juros", Value::real(-1));
    set("Desconto", Value::real(-1));
    const std::vector<std::tuple<Box, const char*, Value>> steps = {
        {Box::DueDate, "DataVcto", Value::dateTime(Dates::make(d(10, 3, 2024)))},
        {Box::PaymentDate, "DataPgto", Value::dateTime(Dates::make(today))},
        {Box::Value, "Valor", Value::real(200)},
        {Box::Interest, "Juros", Value::real(0)},
        {Box::Discount, "Desconto", Value::real(0)},
    };
    for (const auto& [box, field, fix] : steps) {
        InstallmentSettlement settlement(db.connection(), pagtos, today);
        EXPECT_EQ(settlement.execute().outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(settlement.refusedBox(), box);
        EXPECT_EQ(pagtos.state(), Dataset::State::Edit);
        EXPECT_EQ(cashRows(), 0);
        set(field, fix);
    }
    InstallmentSettlement settlement(db.connection(), pagtos, today);
    EXPECT_TRUE(settlement.execute().done());
    EXPECT_EQ(cashRows(), 1);
}

TEST_F(SettlementTest, CashRefusalStoresNothing) {
    // An installment without accounts cannot reach the cash book: the
    // installment stays open too.
    set("CdConta2", Value());
    set("DataPgto", Value::dateTime(Dates::make(today)));
    InstallmentSettlement settlement(db.connection(), pagtos, today);
    EXPECT_EQ(settlement.execute().outcome, CommandResult::Outcome::Failed);
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select PgtoOk From Pagtos")).toInteger(), 0);
}

}  // namespace
