// The settings file (morven.ini) turned unreadable: at the start the program
// says so instead of blaming the password, and a running program keeps
// working with what it read, telling when a setting cannot be stored. The
// file is never overwritten, so the database password is never lost.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data_error.h"
#include "database.h"
#include "fault_fixture.h"
#include "tab.h"
#include "tf_backup.h"

using namespace morven;

namespace {

// A directory in place of morven.ini: unreadable even for root.
class UnreadableSettings {
  public:
    explicit UnreadableSettings(const QString& file) : file_(file), kept_(file + ".guardado") {
        EXPECT_TRUE(QFile::rename(file_, kept_));
        EXPECT_TRUE(QDir().mkdir(file_));
    }
    ~UnreadableSettings() { restore(); }
    void restore() {
        if (!QFile::exists(kept_)) return;
        QDir().rmdir(file_);
        EXPECT_TRUE(QFile::rename(kept_, file_));
    }

  private:
    QString file_;
    QString kept_;
};

QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsUnreadableTest : public test::FaultFixture {};

TEST_F(SettingsUnreadableTest, TheStartSaysTheSettingsCannotBeReadAndLeavesThemAsTheyWere) {
    ASSERT_TRUE(writeBill(db.connection(), QStringLiteral("NF1")));
    db->close();
    const QString file = db.settings().filePath();
    const QByteArray stored = contentsOf(file);
    UnreadableSettings unreadable(file);
    for (bool createWhenMissing : {false, true}) {
        Settings settings(db.dir());
        try {
            Database::open(settings, createWhenMissing);
            ADD_FAILURE() << "opened without the settings";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Não foi possível ler as configurações da instalação")))
                << e.fullText().toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(file).isDir());

    // Back in place, untouched: the password is still there for the next
    // start.
    unreadable.restore();
    EXPECT_EQ(contentsOf(file), stored);
}

TEST_F(SettingsUnreadableTest, TheBackupWindowTellsThatASettingCannotBeStoredAndGoesOn) {
    db->close();
    TTab tab(db.settings(), false);
    QTemporaryDir backups;
    tab.connection().execute(QStringLiteral("Update Morven Set BackupDest = :d"),
                             {{QStringLiteral("d"), Value::text(backups.path())}});
    tab.TbMorven->refresh();
    auto* window = new TFBackup(tab, db.settings());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    const QString file = db.settings().filePath();
    const QByteArray stored = contentsOf(file);
    UnreadableSettings unreadable(file);

    // The backup is made; only the date of the last backup is not kept.
    window->findChild<QAbstractButton*>(QStringLiteral("ToolButton1"))->click();
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 1);
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_TRUE(dialogs.texts().join('\n').contains(
        QStringLiteral("Não foi possível gravar as configurações")))
        << dialogs.texts().join('\n').toStdString();

    dialogs.clear();
    window->findChild<QCheckBox*>(QStringLiteral("CheckBackupAutomatico"))->click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));

    unreadable.restore();
    EXPECT_EQ(contentsOf(file), stored);

    // Readable again: the next backup goes through and its date is kept.
    dialogs.clear();
    dialogs.answer(true);  // replaces the backup of the same name
    window->findChild<QAbstractButton*>(QStringLiteral("ToolButton1"))->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("information"));
    EXPECT_NE(contentsOf(file), stored);
    delete window;
}

}  // namespace
