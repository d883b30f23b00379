// The database file removed, moved or replaced under the running program, or
// no longer writable: the command is refused with a clear message, nothing
// is written anywhere, and the program works again once the file is back.

#include <QFile>

#include "fault_fixture.h"
#include "sqlite_connection.h"

using namespace morven;

namespace {

class FileGoneTest : public test::FaultFixture {};

TEST_F(FileGoneTest, ACommandOnAFileRemovedOrReplacedIsRefusedAndWorksOnceItIsBack) {
    const QString database = db.settings().databasePath();
    const QString kept = database + QStringLiteral(".guardado");
    struct Fault {
        const char* what;
        bool replaced;  // another file now has the name
    };
    for (const Fault fault : {Fault{"removed", false}, Fault{"replaced", true}}) {
        SCOPED_TRACE(fault.what);
        dialogs.clear();
        ASSERT_TRUE(writeBill(db.connection(), QStringLiteral("NF1")));
        const qint64 stored = installments(db.connection());

        ASSERT_TRUE(QFile::rename(database, kept));
        if (fault.replaced) {
            ASSERT_TRUE(QFile::copy(kept, database));
        }
        EXPECT_FALSE(writeBill(db.connection(), QStringLiteral("NF2")));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
        EXPECT_TRUE(dialogs.lastText().startsWith(
            QStringLiteral("O arquivo do banco de dados foi removido, movido ou substituído")))
            << dialogs.lastText().toStdString();
        if (fault.replaced) {
            ASSERT_TRUE(QFile::remove(database));
        }

        // The file back in place: the same connection writes to it again.
        ASSERT_TRUE(QFile::rename(kept, database));
        EXPECT_TRUE(writeBill(db.connection(), QStringLiteral("NF2")));
        auto other = db.openAnother();
        EXPECT_EQ(installments(*other), stored + 72);
        EXPECT_EQ(integrity(*other), QStringLiteral("ok"));
    }
}

TEST_F(FileGoneTest, ACommandOnADatabaseThatCannotBeWrittenIsRefusedInPlainWords) {
    ASSERT_TRUE(writeBill(db.connection(), QStringLiteral("NF1")));
    const qint64 stored = installments(db.connection());
    // What a data folder turned read-only gives (root writes through any
    // permission, so the connection itself is opened read-only).
    ConnectionParams params = db.settings().connectionParams(false);
    params.readOnly = true;
    SqliteConnection readOnly;
    readOnly.open(params);
    EXPECT_FALSE(writeBill(readOnly, QStringLiteral("NF2")));
    EXPECT_TRUE(dialogs.lastText().startsWith(
        QStringLiteral("O banco de dados não pode ser gravado: o arquivo ou a pasta de dados "
                       "passou a ser somente leitura.")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(installments(readOnly), stored);
    readOnly.close();
    EXPECT_TRUE(writeBill(db.connection(), QStringLiteral("NF2")));
}

}  // namespace
