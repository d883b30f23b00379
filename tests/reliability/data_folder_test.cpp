// A data folder another user of the computer could tamper with: a folder
// others can write to, or a symbolic link planted under the name of a file
// the program writes (the database's log, a creation's temporary file, the
// settings). The start refuses it with what to fix, and nothing is opened
// or written, least of all the file a link points to.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data_error.h"
#include "database.h"
#include "settings.h"
#include "test_database.h"

using namespace morven;

namespace {

unsigned mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of the refusal, or empty when the folder was opened.
QString refusal(const std::function<void()>& open) {
    try {
        open();
    } catch (const DataError& e) {
        return e.message();
    }
    return {};
}

TEST(DataFolder, IsCreatedForItsOwnerOnly) {
    QTemporaryDir top;
    const QString dir = top.path() + QStringLiteral("/casa/morven");
    Database::createFolder(dir);
    EXPECT_EQ(mode(dir), 0700u);
    EXPECT_NO_THROW(Database::requireSafeFolder(dir));
    Database::createFolder(dir);  // there already: left as it is
    EXPECT_EQ(mode(dir), 0700u);
}

TEST(DataFolder, AFolderOtherUsersCanWriteToIsRefusedBeforeAnythingIsOpened) {
    test::TestDatabase db;
    db->close();
    const QString database = db.settings().databasePath();
    const QByteArray stored = bytes(database);
    struct Case {
        const char* what;
        unsigned mode;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"everyone may write", 0777, true},
        {"others may write, sticky", 01757, true},
        {"others may read", 0755, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(db.dir()).constData(), c.mode), 0);
        const QString text = refusal([&] { Database::open(db.settings(), false)->close(); });
        EXPECT_EQ(!text.isEmpty(), c.refused) << c.what << ": " << text.toStdString();
        if (c.refused) {
            EXPECT_TRUE(text.contains(QStringLiteral("chmod 700"))) << text.toStdString();
        }
        EXPECT_FALSE(QFile::exists(database + QStringLiteral("-wal"))) << c.what;
    }
    // The group may write when it is the owner's own (root's, which has no
    // other member), not when it is another one.
    const QByteArray folder = QFile::encodeName(db.dir());
    if (::getuid() == 0 && ::chown(folder.constData(), -1, 0) == 0) {
        ASSERT_EQ(::chmod(folder.constData(), 0770), 0);
        EXPECT_TRUE(refusal([&] { Database::open(db.settings(), false); }).isEmpty());
        ASSERT_EQ(::chown(folder.constData(), -1, 65534), 0);
        EXPECT_FALSE(refusal([&] { Database::open(db.settings(), false); }).isEmpty());
        ASSERT_EQ(::chmod(folder.constData(), 0750), 0);
        EXPECT_TRUE(refusal([&] { Database::open(db.settings(), false); }).isEmpty());
    }
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(bytes(database), stored);
}

// A file of someone else's that a link in the data folder points to.
class PlantedLink : public ::testing::Test {
  protected:
    PlantedLink() {
        QFile f(victim);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kVictim);
    }
    void plant(const QString& name) {
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                            QFile::encodeName(QDir(db.dir()).filePath(name)).constData()),
                  0);
    }

    static constexpr const char* kVictim = "arquivo de outro usuário\n";
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.path() + QStringLiteral("/alheio");
    test::TestDatabase db;
};

TEST_F(PlantedLink, InPlaceOfAFileOfTheProgramIsRefusedAndItsTargetLeftAlone) {
    db->close();
    const QString database = db.settings().databasePath();
    const QByteArray stored = bytes(database);
    for (const char* name : {"DBMorven.db-wal", "DBMorven.db-shm", "DBMorven.db-journal",
                             "DBMorven.db.criando", "DBMorven2.db", "morven.ini.lck"}) {
        plant(QString::fromLatin1(name));
        const QString text = refusal([&] { Database::open(db.settings(), false); });
        EXPECT_TRUE(text.contains(QStringLiteral("link simbólico")))
            << name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << text.toStdString();
        EXPECT_EQ(bytes(victim), QByteArray(kVictim)) << name;
        QFile::remove(QDir(db.dir()).filePath(QString::fromLatin1(name)));
    }
    EXPECT_EQ(bytes(database), stored);
    EXPECT_NO_THROW(Database::open(db.settings(), false));  // the link gone, it opens
}

TEST_F(PlantedLink, SettingsThatAreALinkAreNeitherReadAtTheStartNorWritten) {
    const QString settings = db.settings().filePath();
    ASSERT_TRUE(QFile::rename(settings, victim + QStringLiteral(".ini")));
    ASSERT_EQ(::symlink(QFile::encodeName(victim + QStringLiteral(".ini")).constData(),
                        QFile::encodeName(settings).constData()),
              0);
    const QByteArray before = bytes(victim + QStringLiteral(".ini"));
    EXPECT_THROW(Database::requireSafeFolder(db.dir()), DataError);
    EXPECT_THROW(db.settings().setValue(QStringLiteral("Empresa/Site"), QStringLiteral("x")),
                 DataError);
    EXPECT_EQ(bytes(victim + QStringLiteral(".ini")), before);
}

// The program itself, on a first start of a folder where a link stands in
// for the database being created.
TEST_F(PlantedLink, TheProgramStartsNotAndWritesNothingThroughIt) {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/morven");
    if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    QTemporaryDir fresh;
    {
        Settings settings(fresh.path());
        test::TestDatabase::prepareSettings(settings);
    }
    ASSERT_EQ(
        ::symlink(
            QFile::encodeName(victim).constData(),
            QFile::encodeName(fresh.path() + QStringLiteral("/DBMorven.db.criando")).constData()),
        0);
    QProcess p;
    p.start(program, {QStringLiteral("--data-dir"), fresh.path(), QStringLiteral("--init")});
    ASSERT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(errors.contains(QStringLiteral("DBMorven.db.criando"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("link simbólico"))) << errors.toStdString();
    EXPECT_EQ(bytes(victim), QByteArray(kVictim));
    EXPECT_FALSE(QFile::exists(fresh.path() + QStringLiteral("/DBMorven.db")));
}

}  // namespace
