// The database of a start with the window: created at a first start and after
// a stopped creation without a question; a database missing beside settings
// that have its password is only replaced by a new empty one after "Sim".

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "connection.h"
#include "database.h"
#include "database_start.h"
#include "scripted_dialogs.h"
#include "settings.h"
#include "test_database.h"

using namespace morven;

namespace {

class DatabaseStartTest : public ::testing::Test {
  protected:
    DatabaseStartTest() { test::TestDatabase::prepareSettings(settings); }

    // The shop's data that was there: a database with one customer.
    void createShop() {
        auto c = Database::open(settings, true);
        c->execute(QStringLiteral("Insert Into Clientes (Nome) Values ('Ana')"));
    }
    qint64 customers() {
        Settings fresh(dir.path());
        return Database::open(fresh, false)
            ->scalar(QStringLiteral("Select count(*) From Clientes"))
            .toInteger();
    }
    QStringList files() { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    test::ScriptedDialogs dialogs;
};

TEST_F(DatabaseStartTest, AFirstStartCreatesTheDatabaseWithoutAQuestion) {
    EXPECT_EQ(Database::state(settings), Database::State::NeverCreated);
    EXPECT_TRUE(prepareDatabaseForStart(settings));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(customers(), 0);
    EXPECT_TRUE(prepareDatabaseForStart(settings));  // present: opened as it is
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DatabaseStartTest, AStoppedCreationIsMadeAgainWithoutAQuestion) {
    // What a creation killed after the password was saved leaves behind.
    settings.ensureDatabasePassword();
    const QString temporary = Database::creationPath(settings);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile f(temporary + QLatin1String(suffix));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    EXPECT_EQ(Database::state(settings), Database::State::CreationInterrupted);
    EXPECT_TRUE(prepareDatabaseForStart(settings));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(customers(), 0);
    EXPECT_EQ(files(), (QStringList{Settings::databaseFileName(), Settings::fileName()}));
}

TEST_F(DatabaseStartTest, AMissingDatabaseIsReplacedOnlyAfterAnExplicitYes) {
    createShop();
    const QString password = settings.databasePassword();
    ASSERT_TRUE(QFile::rename(settings.databasePath(), dir.filePath(QStringLiteral("movido.db"))));
    EXPECT_EQ(Database::state(settings), Database::State::Missing);

    dialogs.answer(false);
    EXPECT_FALSE(prepareDatabaseForStart(settings));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("warning"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("movidos ou apagados")));
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(settings.databasePath())));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("morven.ini"), QStringLiteral("movido.db")}));

    dialogs.answer(true);
    EXPECT_TRUE(prepareDatabaseForStart(settings));
    EXPECT_EQ(customers(), 0);
    // The same password: the backups made before still restore.
    EXPECT_EQ(Settings(dir.path()).databasePassword(), password);
}

}  // namespace
