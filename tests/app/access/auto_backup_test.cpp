// The automatic backup: which old copies the rule keeps, the copy made on
// closing at most once a day and only when on, pruning that spares the
// backup window's copies, failures reported, the options kept from the backup
// window, and the start warning of an old backup, all on an injected clock.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "access_fixture.h"
#include "activity_lines.h"
#include "auto_backup.h"
#include "auto_backup_run.h"
#include "backup_engine.h"
#include "test_text.h"
#include "tf_backup.h"

using namespace morven;
using morven::test::child;

namespace {

QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

QList<QDate> days(std::initializer_list<const char*> isos) {
    QList<QDate> out;
    for (const char* iso : isos) out << day(iso);
    return out;
}

struct PruneCase {
    const char* what;
    QList<QDate> copies;
    int daily;
    int monthly;
    QList<QDate> pruned;
};

TEST(AutoBackupRule, KeepsTheNewestDailyCopiesAndTheNewestOfEachRecentMonth) {
    const QList<QDate> spread = days({"2024-03-05", "2024-03-04", "2024-03-01", "2024-02-20",
                                      "2024-02-03", "2024-01-31", "2023-12-15", "2023-11-02"});
    const std::vector<PruneCase> cases = {
        {"fewer copies than kept", days({"2024-03-05", "2024-03-04"}), 30, 12, {}},
        {"daily only", spread, 3, 0,
         days({"2024-02-20", "2024-02-03", "2024-01-31", "2023-12-15", "2023-11-02"})},
        {"daily and monthly", spread, 2, 3,
         days({"2024-03-01", "2024-02-03", "2023-12-15", "2023-11-02"})},
        {"months without copies do not count", spread, 1, 5,
         days({"2024-03-04", "2024-03-01", "2024-02-03"})},
        {"unsorted input", days({"2024-01-01", "2024-03-01", "2024-02-01"}), 1, 0,
         days({"2024-02-01", "2024-01-01"})},
    };
    for (const PruneCase& c : cases)
        EXPECT_EQ(AutoBackup::toPrune(c.copies, c.daily, c.monthly), c.pruned) << c.what;
}

class AutoBackupTest : public test::AccessFixture {
  protected:
    AutoBackupTest() {
        db->execute(QStringLiteral("Update Morven Set BackupDest = :d"),
                    {{QStringLiteral("d"), Value::text(backups.path())}});
        db->close();
        tab.TbMorven->close();
        tab.TbMorven->open();
    }

    void turnOn(int daily = 30, int monthly = 12) {
        AutoBackupOptions options;
        options.on = true;
        options.dailyCopies = daily;
        options.monthlyCopies = monthly;
        options.write(db.settings());
    }
    // Closing the program on the clock's day; the next start connects again.
    bool closeProgram() {
        bool made = runAutoBackupOnClose(nullptr, tab, db.settings(), clock);
        tab.reconnect();
        return made;
    }
    QStringList files() const { return QDir(backups.path()).entryList(QDir::Files, QDir::Name); }
    void touch(const QString& name) {
        QFile f(QDir(backups.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir backups;
    QDateTime now{QDate(2024, 3, 5), QTime(18, 0)};
    std::function<QDateTime()> clock = [this] { return now; };
};

TEST_F(AutoBackupTest, OnClosingAtMostOneCheckedCopyADayAndOnlyWhenOn) {
    EXPECT_FALSE(closeProgram());
    EXPECT_TRUE(files().isEmpty());

    turnOn();
    EXPECT_TRUE(closeProgram());
    EXPECT_EQ(files(), QStringList{QStringLiteral("Morven_auto_2024-03-05.bkp")});
    EXPECT_NO_THROW(
        BackupEngine(db.settings()).check(QDir(backups.path()).filePath(files().value(0))));
    EXPECT_EQ(AutoBackup::lastBackup(db.settings()), now);

    now = now.addSecs(3 * 3600);  // later the same day
    EXPECT_FALSE(closeProgram());
    now = now.addDays(1);
    EXPECT_TRUE(closeProgram());
    EXPECT_EQ(files().size(), 2);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(AutoBackupTest, EachCopyMadeIsLoggedAndAFailedOneIsNot) {
    turnOn();
    EXPECT_TRUE(closeProgram());
    const QStringList made{
        QStringLiteral("Backup automático|Morven_auto_2024-03-05.bkp, na pasta %1")
            .arg(backups.path())};
    EXPECT_EQ(test::activityLines(tab.connection(), "Acao, Texto"), made);

    now = now.addDays(1);
    tab.connection().execute(
        QStringLiteral("Update Morven Set BackupDest = :d"),
        {{QStringLiteral("d"), Value::text(backups.path() + QStringLiteral("/removido"))}});
    EXPECT_FALSE(closeProgram());
    EXPECT_EQ(test::activityLines(tab.connection(), "Acao, Texto"), made);
}

TEST_F(AutoBackupTest, PruningRemovesOnlyOldAutomaticCopies) {
    for (const char* name : {"Morven_auto_2024-03-04.bkp", "Morven_auto_2024-03-01.bkp",
                             "Morven_auto_2024-02-10.bkp", "Morven_auto_2024-02-01.bkp",
                             "Morven_auto_2024-01-20.bkp", "Morven_2023-01-01.bkp", "notas.txt"})
        touch(QString::fromLatin1(name));
    turnOn(2, 2);
    EXPECT_TRUE(closeProgram());
    EXPECT_EQ(files(), (QStringList{"Morven_2023-01-01.bkp", "Morven_auto_2024-02-10.bkp",
                                    "Morven_auto_2024-03-04.bkp", "Morven_auto_2024-03-05.bkp",
                                    "notas.txt"}));
}

TEST_F(AutoBackupTest, AFailedCopyIsReportedAndTriedAgainOnTheNextClose) {
    turnOn();
    const QString missing = backups.path() + QStringLiteral("/disco-removido");
    tab.connection().execute(QStringLiteral("Update Morven Set BackupDest = :d"),
                             {{QStringLiteral("d"), Value::text(missing)}});
    EXPECT_FALSE(closeProgram());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(
        dialogs.lastText().startsWith(QStringLiteral("O backup automático não foi feito.")));
    EXPECT_FALSE(QDir(missing).exists());  // a chosen folder that went missing is not made
    EXPECT_FALSE(AutoBackup::lastBackup(db.settings()).isValid());

    tab.connection().execute(QStringLiteral("Update Morven Set BackupDest = :d"),
                             {{QStringLiteral("d"), Value::text(backups.path())}});
    EXPECT_TRUE(closeProgram());
}

TEST_F(AutoBackupTest, StartWarnsWhenTheLastBackupIsOlderThanAWeek) {
    struct Case {
        const char* what;
        QDateTime last;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"never", {}, true},
        {"today", now, false},
        {"seven days ago", now.addDays(-7), false},
        {"eight days ago", now.addDays(-8), true},
    };
    for (const Case& c : cases) {
        if (c.last.isValid()) AutoBackup::recordBackup(db.settings(), c.last);
        dialogs.clear();
        warnOfStaleBackup(nullptr, db.settings(), clock);
        EXPECT_EQ(dialogs.asked().size(), c.warns ? 1u : 0u) << c.what;
    }
    EXPECT_TRUE(dialogs.lastText().startsWith(
        QStringLiteral("O último backup do banco de dados foi feito em 26/02/2024, há 8 dias.")));
}

TEST_F(AutoBackupTest, ACopyMadeWithTheClockAheadCountsAsNone) {
    turnOn();
    now = QDateTime(QDate(2099, 1, 1), QTime(18, 0));  // the clock far ahead
    EXPECT_TRUE(closeProgram());
    now = QDateTime(QDate(2024, 3, 6), QTime(18, 0));  // and set right again
    warnOfStaleBackup(nullptr, db.settings(), clock);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith(
        QStringLiteral("O último backup registrado tem data no futuro (01/01/2099)")))
        << dialogs.lastText().toStdString();

    EXPECT_TRUE(closeProgram());  // due at the next close
    EXPECT_TRUE(files().contains(QStringLiteral("Morven_auto_2024-03-06.bkp")));
    dialogs.clear();
    warnOfStaleBackup(nullptr, db.settings(), clock);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_FALSE(closeProgram());  // and once a day again
}

TEST_F(AutoBackupTest, BackupWindowKeepsTheOptionsAndRecordsItsBackup) {
    auto* window = shown(new TFBackup(tab, db.settings(), nullptr, clock));
    auto* on = child<QCheckBox>(window, "CheckBackupAutomatico");
    auto* daily = child<QSpinBox>(window, "SpinCopiasDiarias");
    auto* monthly = child<QSpinBox>(window, "SpinCopiasMensais");
    EXPECT_FALSE(on->isChecked());
    EXPECT_EQ(daily->value(), 30);
    EXPECT_EQ(monthly->value(), 12);
    on->click();
    test::retype(daily, QStringLiteral("7"));
    test::retype(monthly, QStringLiteral("6"));
    AutoBackupOptions stored = AutoBackupOptions::read(db.settings());
    EXPECT_TRUE(stored.on);
    EXPECT_EQ(stored.dailyCopies, 7);
    EXPECT_EQ(stored.monthlyCopies, 6);

    child<QToolButton>(window, "ToolButton1")->click();
    EXPECT_EQ(AutoBackup::lastBackup(db.settings()), now);
    window->reject();
    delete window;
}

}  // namespace
