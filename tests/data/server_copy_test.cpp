// A shop's file copied to an empty server database, and the server database
// made by the first opening.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "connection.h"
#include "data_test_util.h"
#include "database.h"
#include "dates.h"
#include "server_database.h"
#include "settings.h"
#include "test_database.h"
#include "test_server.h"

using namespace morven;
using namespace morven::test;

namespace {

class ServerCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestServer::available()) GTEST_SKIP() << "sem servidor de testes (MORVEN_TEST_PG)";
        TestDatabase::prepareSettings(settings);
        // The shop in its file: texts with accents, money with fractions of
        // a cent, dates, nulls and a gap in the keys.
        Database::create(settings, [](Connection& c) {
            for (const char* name : {"Água Branca", "Centro", "Vila Nova"})
                c.insert(QStringLiteral("Bairro"),
                         Params{{QStringLiteral("Nome"), Value::text(u8(name))}});
            c.execute(QStringLiteral("Delete From Bairro Where Nome = 'Centro'"));
            c.insert(QStringLiteral("Produtos"),
                     {{QStringLiteral("Cod"), Value::integer(7)},
                      {QStringLiteral("Nome"), Value::text(u8("Martelo de borracha"))},
                      {QStringLiteral("QtdEstoque"), Value::real(2.5)},
                      {QStringLiteral("VrVenda"), Value::money(Money::fromUnits(123'4567))},
                      {QStringLiteral("VrTotal"), Value::money(Money::fromUnits(-5))},
                      {QStringLiteral("DataUltCp"),
                       Value::dateTime(Dates::make(QDate(2023, 12, 31), QTime(23, 59, 58)))}});
        });
        TestServer::createEmptyDatabase(settings);
        serverName = settings.value(QStringLiteral("Database/Name")).toString();
    }
    void TearDown() override {
        if (!serverName.isEmpty()) TestServer::dropDatabase(serverName);
    }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    QString serverName;
};

TEST_F(ServerCopy, EveryRowArrivesAsItWasAndTheServerGoesOnNumbering) {
    const QString report = ServerDatabase::copyFromFile(settings);
    EXPECT_TRUE(report.contains(QStringLiteral("conferidas"))) << report.toStdString();

    auto server = Database::open(settings, false);
    EXPECT_EQ(rowCount(*server, QStringLiteral("Bairro")), 2);
    EXPECT_EQ(rowCount(*server, QStringLiteral("Estado")), 27);
    EXPECT_EQ(server->scalar(QStringLiteral("Select VrVenda From Produtos")).toMoney().units(),
              123'4567);
    EXPECT_EQ(server->scalar(QStringLiteral("Select VrTotal From Produtos")).toMoney().units(), -5);
    EXPECT_EQ(server->scalar(QStringLiteral("Select DataUltCp From Produtos")).toDateTime(),
              Dates::make(QDate(2023, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(
        scalarText(*server, QStringLiteral("Select Nome From Bairro Where Nome Like 'água%'")),
        u8("Água Branca"));
    // The next district takes a number after every one the file gave out.
    const std::int64_t next = server->insert(QStringLiteral("Bairro"),
                                             {{QStringLiteral("Nome"), Value::text(u8("Sul"))}});
    EXPECT_EQ(next, 4);
}

TEST_F(ServerCopy, ADatabaseThatIsNotEmptyIsRefusedAndKeptAsItWas) {
    Database::open(settings, true)->close();  // the first opening makes the tables
    const QString error = errorText([&] { ServerDatabase::copyFromFile(settings); });
    EXPECT_TRUE(error.contains(u8("não está vazio"))) << error.toStdString();
    auto server = Database::open(settings, false);
    EXPECT_EQ(rowCount(*server, QStringLiteral("Bairro")), 0);
    EXPECT_EQ(rowCount(*server, QStringLiteral("Produtos")), 0);
}

TEST_F(ServerCopy, AnEmptyDatabaseIsNotTakenForAShopUnlessItIsToBeCreated) {
    const QString error = errorText([&] { Database::open(settings, false); });
    EXPECT_TRUE(error.contains(QStringLiteral("--init"))) << error.toStdString();
    auto server = Database::open(settings, true);
    EXPECT_EQ(rowCount(*server, QStringLiteral("Estado")), 27);
    EXPECT_EQ(rowCount(*server, QStringLiteral("CaixaFech")), 1);
}

}  // namespace
