// Scoped transactions: all of a command is stored or none of it, and the
// notifications of a command run only once it is stored.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "data_test_util.h"
#include "table.h"
#include "test_database.h"
#include "transaction.h"

using namespace morven;
using namespace morven::test;

namespace {

class Transactions : public ::testing::Test {
  protected:
    Connection& c() { return db.connection(); }
    std::int64_t districts() { return rowCount(c(), QStringLiteral("Bairro")); }
    void addDistrict(const char* name) {
        exec(c(), "Insert Into Bairro (Nome) Values (:Nome)",
             {{QStringLiteral("Nome"), Value::text(u8(name))}});
    }

    TestDatabase db;
};

TEST_F(Transactions, ACommandThatFailsHalfWayLeavesNoneOfItsRows) {
    // The second insert breaks the byte range of FormaPagto.CdTipo.
    const QString error = errorText([&] {
        Transaction tx(c());
        addDistrict("Centro");
        exec(c(), "Insert Into FormaPagto (Nome, CdTipo) Values ('Pix', 256)");
        tx.commit();
    });
    EXPECT_NE(error, QString());
    EXPECT_EQ(districts(), 0);
    EXPECT_EQ(rowCount(c(), QStringLiteral("FormaPagto")), 0);
    EXPECT_EQ(c().transactionDepth(), 0);

    // A failure that is not the engine's rolls back just the same.
    EXPECT_THROW(
        {
            Transaction tx(c());
            addDistrict("Centro");
            throw std::runtime_error("interrompido");
        },
        std::runtime_error);
    EXPECT_EQ(districts(), 0);

    // The connection works normally afterwards.
    {
        Transaction tx(c());
        addDistrict("Centro");
        addDistrict("Jardim");
        tx.commit();
    }
    EXPECT_EQ(districts(), 2);
}

TEST_F(Transactions, RowsPostedByDatasetsAreUndoneWithTheCommand) {
    Table table(&c(), QStringLiteral("Bairro"));
    table.open();
    {
        Transaction tx(c());
        table.append();
        table.field(QStringLiteral("Nome")).setAsString(u8("Centro"));
        table.post();
        EXPECT_EQ(districts(), 1);
    }
    EXPECT_EQ(districts(), 0);
}

TEST_F(Transactions, OtherConnectionsSeeTheRowsOnlyAfterCommit) {
    auto other = db.openAnother();
    Transaction tx(c());
    addDistrict("Centro");
    EXPECT_EQ(rowCount(*other, QStringLiteral("Bairro")), 0);
    tx.commit();
    EXPECT_EQ(rowCount(*other, QStringLiteral("Bairro")), 1);
}

TEST_F(Transactions, ASecondCopyWritingMeanwhileWaitsInsteadOfFailing) {
    // Another running copy of the program: its own connection on its own thread.
    auto other = db.openAnother();
    Transaction tx(c());
    addDistrict("Centro");
    std::string failure;
    std::thread copy([&] {
        try {
            exec(*other, "Insert Into Bairro (Nome) Values ('Jardim')");
        } catch (const DataError& e) {
            failure = e.fullText().toStdString();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tx.commit();
    copy.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(districts(), 2);
}

TEST_F(Transactions, NotificationsRunAfterCommitAndAreDroppedOnRollback) {
    auto other = db.openAnother();
    std::vector<std::int64_t> seenByOthers;
    {
        Transaction tx(c());
        addDistrict("Centro");
        c().afterCommit(
            [&] { seenByOthers.push_back(rowCount(*other, QStringLiteral("Bairro"))); });
        EXPECT_TRUE(seenByOthers.empty());
        tx.commit();
    }
    EXPECT_EQ(seenByOthers, std::vector<std::int64_t>{1});

    int dropped = 0;
    {
        Transaction tx(c());
        addDistrict("Jardim");
        c().afterCommit([&] { ++dropped; });
    }
    {
        Transaction tx(c());
        tx.commit();
    }
    EXPECT_EQ(dropped, 0);

    // Outside a transaction the notification runs at once.
    int now = 0;
    c().afterCommit([&] { ++now; });
    EXPECT_EQ(now, 1);
}

TEST_F(Transactions, NestedTransactionsStoreAllOrNothing) {
    int notified = 0;
    const std::uint64_t commits = c().commitCount();
    {
        Transaction outer(c());
        addDistrict("Centro");
        {
            Transaction inner(c());
            addDistrict("Jardim");
            c().afterCommit([&] { ++notified; });
            inner.commit();
        }
        EXPECT_EQ(notified, 0);
        EXPECT_EQ(c().transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(districts(), 2);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(c().commitCount(), commits + 1);  // the inner part is no commit of its own

    // An inner part that fails dooms the whole command.
    const QString error = errorText([&] {
        Transaction outer(c());
        addDistrict("Aldeia");
        {
            Transaction inner(c());
            addDistrict("Boa Vista");
        }
        addDistrict("Cordeiro");
        outer.commit();
    });
    EXPECT_NE(error, QString());
    EXPECT_EQ(districts(), 2);
    EXPECT_EQ(c().transactionDepth(), 0);

    // An outer rollback undoes a committed inner part.
    {
        Transaction outer(c());
        {
            Transaction inner(c());
            addDistrict("Aldeia");
            c().afterCommit([&] { ++notified; });
            inner.commit();
        }
    }
    EXPECT_EQ(districts(), 2);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(c().commitCount(), commits + 1);
}

}  // namespace
