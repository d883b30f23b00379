// Several workstations on one database: each has its own connection, and
// they work at the same moment.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "cash_closing.h"
#include "cash_shop.h"
#include "data_error.h"
#include "dates.h"
#include "order_conclusion.h"
#include "table.h"
#include "test_database.h"
#include "test_server.h"

using namespace morven;

namespace {

class Workstations : public ::testing::Test {
  protected:
    test::TestDatabase db;
    test::CashShop shop{db.connection()};
};

// An open order of customer 1 with one item of each product; its Cod.
std::int64_t openOrder(Connection& c, const std::vector<std::int64_t>& products, double qtd) {
    const std::int64_t order =
        c.insert(QStringLiteral("Pedido"),
                 {{QStringLiteral("CdCliente"), Value::integer(1)},
                  {QStringLiteral("CdVendedor"), Value::integer(1)},
                  {QStringLiteral("Data"), Value::dateTime(Dates::make(QDate(2024, 3, 5)))},
                  {QStringLiteral("CdFormaPagto"), Value::integer(1)},
                  {QStringLiteral("Concluido"), Value::boolean(false)},
                  {QStringLiteral("Ativo"), Value::boolean(true)}});
    for (std::int64_t product : products)
        c.insert(QStringLiteral("PedidoItens"),
                 {{QStringLiteral("CdPedido"), Value::integer(order)},
                  {QStringLiteral("CdItem"), Value::integer(product)},
                  {QStringLiteral("Qtd"), Value::real(qtd)},
                  {QStringLiteral("VrUnitario"), Value::money(Money::fromUnits(10'000))}});
    return order;
}

TEST_F(Workstations, OrdersOfTheSameProductsConcludedAtOnceTakeExactlyTheirStockAndOwnNumbers) {
    const std::vector<std::int64_t> products{1, 2};  // 8 and 95 in stock
    db->execute(QStringLiteral("Update Produtos Set QtdEstoque = 1000"));
    constexpr int kStations = 2, kOrders = 15;
    std::vector<std::vector<std::int64_t>> numbers(kStations);
    std::atomic<int> failures = 0;
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s)
        stations.emplace_back([&, s] {
            try {
                auto c = db.openAnother();
                for (int i = 0; i < kOrders; ++i) {
                    const std::int64_t order = openOrder(*c, products, 1.5);
                    numbers[static_cast<size_t>(s)].push_back(order);
                    OrderConclusion conclusion(*c, order, Dates::make(QDate(2024, 3, 5)));
                    if (!conclusion.execute().done()) ++failures;
                }
            } catch (...) {
                ++failures;
            }
        });
    for (auto& t : stations) t.join();

    EXPECT_EQ(failures, 0);
    std::set<std::int64_t> distinct;
    for (const auto& n : numbers) distinct.insert(n.begin(), n.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kStations * kOrders));
    for (std::int64_t reg : products)
        EXPECT_DOUBLE_EQ(
            db->scalar(QStringLiteral("Select QtdEstoque From Produtos Where Reg = :r"),
                       {{QStringLiteral("r"), Value::integer(reg)}})
                .toNumber(),
            1000 - kStations * kOrders * 1.5);
}

TEST_F(Workstations, ACashPeriodIsClosedOnceAndTheOtherStationIsToldItIsClosed) {
    shop.period(QDate(2024, 3, 1), 0);
    shop.cash(QDate(2024, 3, 5), 2, 100'000);
    auto other = db.openAnother();
    // Both stations show the same open period when they close it.
    const auto period = currentCashPeriod(db.connection());
    CommandResult results[2];
    std::thread second([&] {
        CashClosing closing(*other, period, QDate(2024, 3, 10), std::nullopt);
        results[1] = closing.execute();
    });
    {
        CashClosing closing(db.connection(), period, QDate(2024, 3, 10), std::nullopt);
        results[0] = closing.execute();
    }
    second.join();

    EXPECT_EQ(results[0].done() + results[1].done(), 1);
    const CommandResult& refused = results[0].done() ? results[1] : results[0];
    EXPECT_NE(refused.outcome, CommandResult::Outcome::Done);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("já foi fechado")))
        << refused.message.toStdString();
    EXPECT_EQ(shop.count("Select count(*) From CaixaFech Where Ativo = False"), 1);
    EXPECT_EQ(shop.count("Select count(*) From CaixaFechHash"), 1);
}

TEST_F(Workstations, ALostConnectionKeepsWhatWasTypedAndTheNextTryReconnects) {
    if (!test::TestServer::selected()) GTEST_SKIP() << "a file has no connection to lose";
    Table customers(&db.connection(), QStringLiteral("Clientes"));
    customers.open();
    customers.edit();
    customers.field(QStringLiteral("Nome")).setAsString(QStringLiteral("José da Silva Filho"));
    // The server ends this workstation's session (a restart, a cut cable).
    auto admin = db.openAnother();
    admin->execute(
        QStringLiteral("Select pg_terminate_backend(pid) From pg_stat_activity Where datname = "
                       "current_database() And pid <> pg_backend_pid()"));

    try {
        customers.post();
        FAIL() << "the save went through a lost connection";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("conexão"))) << e.fullText().toStdString();
    }
    EXPECT_TRUE(customers.isEditing());
    EXPECT_EQ(customers.field(QStringLiteral("Nome")).asString(),
              QStringLiteral("José da Silva Filho"));

    customers.post();  // the next try connects again
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nome From Clientes")).toText(),
              QStringLiteral("José da Silva Filho"));
}

}  // namespace
