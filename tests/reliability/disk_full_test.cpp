// A disk that fills up during a command or a copy of the database: the work
// is undone with a clear message, nothing stored is lost, and the same work
// succeeds once there is room again.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "backup_engine.h"
#include "data_error.h"
#include "database.h"
#include "fault_fixture.h"

using namespace morven;

namespace {

constexpr rlim_t kNoRoom = 1024;
// A write beyond the limit fails as a disk that is full or failing does.
const QString kDiskText = QStringLiteral("O disco do banco de dados não aceitou");

class DiskFullTest : public test::FaultFixture {};

TEST_F(DiskFullTest, ACommandThatFillsTheDiskIsUndoneAndWorksOnceThereIsRoom) {
    ASSERT_TRUE(writeBill(db.connection(), QStringLiteral("NF1")));
    const qint64 stored = installments(db.connection());
    {
        test::FileSizeLimit full(kNoRoom);
        if (!full.applied()) GTEST_SKIP() << "the file size limit cannot be set here";
        EXPECT_FALSE(writeBill(db.connection(), QStringLiteral("NF2")));
    }
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().startsWith(kDiskText)) << dialogs.lastText().toStdString();
    EXPECT_EQ(installments(db.connection()), stored);

    // With room again the same connection stores the whole bill.
    EXPECT_TRUE(writeBill(db.connection(), QStringLiteral("NF2")));
    EXPECT_EQ(installments(db.connection()), stored + 72);
    auto other = db.openAnother();
    EXPECT_EQ(installments(*other), stored + 72);
    EXPECT_EQ(integrity(*other), QStringLiteral("ok"));
}

// The copies of the database made by the backup window, with no room for the
// copy: nothing is left under the target's name or beside the database, and
// the database is whole.
TEST_F(DiskFullTest, ABackupOrRepairWithoutRoomLeavesTheDatabaseAsItWas) {
    ASSERT_TRUE(writeBill(db.connection(), QStringLiteral("NF1")));
    const qint64 stored = installments(db.connection());
    db->close();
    QTemporaryDir backups;
    const QString target = QDir(backups.path()).filePath(QStringLiteral("Morven_2024-03-05.bkp"));
    const BackupEngine engine(db.settings());
    const QString database = db.settings().databasePath();
    struct Copy {
        const char* what;
        std::function<void()> run;
        const char* message;
        QString fault;  // the disk's fault, told in Portuguese
    };
    const QString backup = QDir(backups.path()).filePath(QStringLiteral("Morven_2024-03-04.bkp"));
    engine.backup(database, backup);
    const Copy copies[] = {
        {"backup", [&] { engine.backup(database, target); }, "Não foi possível", kDiskText},
        {"repair", [&] { engine.repair(database); }, "Não foi possível", kDiskText},
        {"restore", [&] { engine.restore(backup, database, QDateTime(QDate(2024, 3, 5), {})); },
         "Não foi possível copiar o arquivo de backup.",
         QStringLiteral("Não há espaço no disco para gravar o arquivo")}};
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.what);
        QString failure;
        {
            test::FileSizeLimit full(kNoRoom);
            if (!full.applied()) GTEST_SKIP() << "the file size limit cannot be set here";
            try {
                copy.run();
            } catch (const DataError& e) {
                failure = e.fullText();
            }
        }
        EXPECT_TRUE(failure.startsWith(QString::fromUtf8(copy.message))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(copy.fault)) << failure.toStdString();
        EXPECT_FALSE(failure.contains(QStringLiteral("senha"))) << failure.toStdString();
        EXPECT_FALSE(QFile::exists(target));
        // Only the engine's own log files may be left beside the database.
        EXPECT_EQ(QDir(db.dir())
                      .entryList(QDir::Files)
                      .filter(QRegularExpression(
                          QStringLiteral("^(?!DBMorven\\.db(-wal|-shm)?$|morven\\.ini$)"))),
                  QStringList());
        auto reopened = Database::open(db.settings(), false);
        EXPECT_EQ(installments(*reopened), stored);
        EXPECT_EQ(integrity(*reopened), QStringLiteral("ok"));
    }
    // With room again both work.
    engine.backup(database, target);
    engine.check(target);
    engine.repair(database);
}

}  // namespace
