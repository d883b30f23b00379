// A database creation (--init, --demo; the first start runs the same steps)
// killed at any moment: the next start works without asking anything, and
// nothing of the stopped creation is left beside the database.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "database_start.h"
#include "schema.h"
#include "scripted_dialogs.h"
#include "settings.h"
#include "test_database.h"

using namespace morven;

namespace {

constexpr int kKills = 30;
const QFileDevice::Permissions kAnyoneElse = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther;

QString program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/morven");
}

// A data folder as a newcomer has it before the first start (with the
// tests' key derivation).
struct Folder {
    Folder() {
        Settings settings(dir.path());
        test::TestDatabase::prepareSettings(settings);
    }
    QTemporaryDir dir;
};

// Starts the program on the folder.
void start(QProcess& p, const QString& dir, const char* command) {
    p.start(program(), {QStringLiteral("--data-dir"), dir, QString::fromLatin1(command)});
    ASSERT_TRUE(p.waitForStarted()) << p.errorString().toStdString();
}

// Waits until the creation's temporary file appears (or the program ends).
void waitForCreation(QProcess& p, const QString& temporary) {
    QDeadlineTimer cap(5000);
    while (!QFile::exists(temporary) && !cap.hasExpired() && !p.waitForFinished(0))
        QThread::usleep(50);
}

// Microseconds from the start of an --init to its end, and from the
// appearance of its temporary file to its end.
struct Durations {
    qint64 whole = 1000;
    qint64 creation = 1000;
};

Durations measure() {
    Folder folder;
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    start(p, folder.dir.path(), "--init");
    waitForCreation(p, Database::creationPath(Settings(folder.dir.path())));
    const qint64 begun = clock.nsecsElapsed() / 1000;
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const qint64 ended = clock.nsecsElapsed() / 1000;
    return {std::max<qint64>(ended, 1000), std::max<qint64>(ended - begun, 1000)};
}

TEST(CreationKill, TheNextStartWorksWhereverTheCreationWasKilled) {
    if (!QFile::exists(program())) GTEST_SKIP() << "the program is not built next to the tests";
    const Durations durations = measure();
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);

    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE(testing::Message() << "kill " << i);
        Folder folder;
        const QString dir = folder.dir.path();
        const char* command = i % 3 == 2 ? "--demo" : "--init";

        // A quarter of the kills at any moment of the run, the others once
        // the creation has begun.
        QProcess p;
        start(p, dir, command);
        const bool anyMoment = i % 4 == 0;
        if (!anyMoment) waitForCreation(p, Database::creationPath(Settings(dir)));
        const qint64 delay = std::uniform_int_distribution<qint64>(
            0, anyMoment ? durations.whole : durations.creation)(rng);
        QThread::usleep(static_cast<unsigned long>(delay));
        p.kill();
        p.waitForFinished();

        // The next start with the window: no question, whatever was stopped.
        Settings settings(dir);
        EXPECT_NE(Database::state(settings), Database::State::Missing);
        try {
            test::ScriptedDialogs dialogs;
            ASSERT_TRUE(prepareDatabaseForStart(settings));
            EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
            auto connection = Database::open(settings, false);
            EXPECT_EQ(connection->scalar(QStringLiteral("Select count(*) From Morven")).toInteger(),
                      1);
        } catch (const DataError& e) {
            ADD_FAILURE() << e.fullText().toStdString();
        }
        EXPECT_EQ(QFileInfo(settings.databasePath()).permissions() & kAnyoneElse,
                  QFileDevice::Permissions());
        EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.criando*")}, QDir::Files), QStringList());
    }
}

}  // namespace
