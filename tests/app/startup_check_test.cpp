// The quick check at start, on its own thread: a sound database goes
// unremarked; a damaged one is reported through the dialogs service with the
// plain advice to restore a backup, and the file is left as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include "damaged_file.h"
#include "data_error.h"
#include "scripted_dialogs.h"
#include "startup_check.h"
#include "tab.h"
#include "test_database.h"

using namespace morven;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartupCheckTest : public ::testing::Test {
  protected:
    StartupCheckTest() { test::fillMostOfTheFile(db.connection()); }

    // Runs the check beside the program's own connection, as at start.
    QuickCheck::Result runCheck() {
        TTab tab(db.settings(), false);
        StartupCheck check(db.settings(), &window);
        QSignalSpy finished(&check, &StartupCheck::finished);
        check.start();
        EXPECT_TRUE(finished.wait(60000));
        return finished.isEmpty() ? QuickCheck::Result::NotRun
                                  : finished.first().first().value<QuickCheck::Result>();
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QWidget window;
};

TEST_F(StartupCheckTest, ASoundDatabaseGoesUnremarked) {
    EXPECT_EQ(runCheck(), QuickCheck::Result::Passed);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(StartupCheckTest, ADamagedDatabaseIsReportedWithTheAdviceToRestoreABackup) {
    test::damageTheMiddle(db.settings().databasePath());
    const QByteArray damaged = readFile(db.settings().databasePath());
    EXPECT_EQ(runCheck(), QuickCheck::Result::Damaged);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().startsWith(DataError::damagedText()));
    EXPECT_EQ(readFile(db.settings().databasePath()), damaged);
}

TEST_F(StartupCheckTest, TheBackupWindowsDisconnectionStopsARunningCheck) {
    TTab tab(db.settings(), false);
    StartupCheck check(db.settings(), &window);
    QObject::connect(&tab, &TTab::disconnecting, &check, &StartupCheck::stop);
    check.start();
    tab.closeAll();  // returns once the check let the file go
    // The program's connection was the last one: its log is gone with it.
    EXPECT_FALSE(QFile::exists(db.settings().databasePath() + QStringLiteral("-wal")));
}

}  // namespace
