// A database file with bytes changed in the middle: the engine's quick check
// finds it without writing to the file, and whatever later reads or writes
// the damaged page gets the one plain message that tells to restore a backup.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "damaged_file.h"
#include "data_error.h"
#include "data_test_util.h"
#include "database.h"
#include "quick_check.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DamagedDatabase : public ::testing::Test {
  protected:
    DamagedDatabase() { fillMostOfTheFile(db.connection()); }
    QString path() { return db.settings().databasePath(); }
    QuickCheck::Result check() { return QuickCheck(db.settings().connectionParams(false)).run(); }
    QStringList files() { return QDir(db.dir()).entryList(QDir::Files, QDir::Name); }

    TestDatabase db;
};

TEST_F(DamagedDatabase, TheQuickCheckFindsTheDamageWithoutWritingToTheFile) {
    EXPECT_EQ(check(), QuickCheck::Result::Passed);
    damageTheMiddle(path());
    const QByteArray damaged = readFile(path());
    const QStringList before = files();

    QuickCheck quick(db.settings().connectionParams(false));
    EXPECT_EQ(quick.run(), QuickCheck::Result::Damaged);
    EXPECT_FALSE(quick.details().isEmpty());
    EXPECT_LE(quick.details().split(QLatin1Char('\n')).size(), 3);  // the engine's first lines
    EXPECT_EQ(readFile(path()), damaged);
    EXPECT_EQ(files(), before);

    QuickCheck cancelled(db.settings().connectionParams(false));
    cancelled.cancel();
    EXPECT_EQ(cancelled.run(), QuickCheck::Result::NotRun);
}

TEST_F(DamagedDatabase, EveryUseOfTheDamagedPageGivesThePlainMessage) {
    damageTheMiddle(path());
    auto connection = Database::open(db.settings(), false);  // the first page is sound
    Table contacts(connection.get(), QStringLiteral("Contatos"));
    const std::function<void()> uses[] = {
        [&] { contacts.open(); },
        [&] { connection->execute(QStringLiteral("Update Contatos Set Obs = 'x'")); },
        [&] { connection->scalar(QStringLiteral("Select max(length(Obs)) From Contatos")); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "the damaged page was read without an error";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.isDamage());
            EXPECT_EQ(e.message(), DataError::damagedText());
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("\"Ferramentas\" > \"Backup\" > \"Restaurar\"")));
        }
    }
    // The sound pages still read.
    EXPECT_EQ(connection->scalar(QStringLiteral("Select count(*) From Morven")).toInteger(), 1);
}

}  // namespace
