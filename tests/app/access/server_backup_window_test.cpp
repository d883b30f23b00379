// The backup window on a shop whose database is on the server: pg_dump
// backups, and restores that replace the database only after the restored
// copy was checked.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "access_fixture.h"
#include "activity_lines.h"
#include "auto_backup.h"
#include "connection.h"
#include "pg_connection.h"
#include "schema.h"
#include "server_backup.h"
#include "server_database.h"
#include "settings.h"
#include "test_server.h"
#include "tf_backup.h"

using namespace morven;
using namespace morven::test;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 30, 0));

class ServerBackupWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TestServer::available()) GTEST_SKIP() << "sem servidor de testes (MORVEN_TEST_PG)";
        TestDatabase::prepareSettings(settings);
        name = TestServer::createDatabase(settings);
        tab = std::make_unique<TTab>(settings, false);
        tab->connection().execute(QStringLiteral("Update Morven Set BackupDest = :d"),
                                  {{QStringLiteral("d"), Value::text(backups.path())}});
        tab->connection().execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Centro')"));
        tab->TbMorven->close();
        tab->TbMorven->open();
    }
    void TearDown() override {
        delete window;
        tab.reset();
        if (name.isEmpty()) return;
        TestServer::dropDatabase(ServerBackup::keptName(name, kNow));
        TestServer::dropDatabase(ServerBackup::restoreName(name, kNow));
        TestServer::dropDatabase(name);
    }

    TFBackup* open() {
        delete window;
        window = new TFBackup(*tab, settings, nullptr, [] { return kNow; });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window.data();
    }
    void click(const char* name) {
        if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            b->click();
        else
            ADD_FAILURE() << name;
    }
    QString dump() const {
        return QDir(backups.path()).filePath(QStringLiteral("Morven_2024-03-05.dump"));
    }
    // Restores file through the window, answering yes to the replacement.
    void restore(const QString& file) {
        dialogs.answerFile(file);
        click("Button4");
        dialogs.answer(true);
        click("ToolButton5");
    }
    static QString district(Connection& c) {
        return c
            .scalar(QStringLiteral("Select Nome From Bairro Where Cod = (Select max(Cod) From "
                                   "Bairro)"))
            .toText();
    }
    // The restored copy and the kept copy of the database, on the server.
    qint64 datedCopies() {
        return tab->connection()
            .scalar(QStringLiteral("Select count(*) From pg_database Where datname In (:a, :b)"),
                    {{QStringLiteral("a"), Value::text(ServerBackup::restoreName(name, kNow))},
                     {QStringLiteral("b"), Value::text(ServerBackup::keptName(name, kNow))}})
            .toInteger();
    }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    QTemporaryDir backups;
    QString name;
    std::unique_ptr<TTab> tab;
    ScriptedDialogs dialogs;
    QPointer<TFBackup> window;
};

TEST_F(ServerBackupWindow, BackupThenRestoreBringsBackTheRowsAndKeepsTheReplacedDatabase) {
    open();
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(),
              QStringLiteral("Morven_2024-03-05.dump"));
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), backups.path());
    // The file's compaction does not apply to the server: disabled, saying why.
    auto* repair = window->findChild<QToolButton*>(QStringLiteral("ToolButton9"));
    EXPECT_FALSE(repair->isEnabled());
    EXPECT_TRUE(repair->toolTip().contains(QStringLiteral("servidor")));
    click("ToolButton1");
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Copia Realizada com Sucesso!")});
    EXPECT_TRUE(QFile::exists(dump()));
    EXPECT_EQ(QFile::permissions(dump()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // for its owner only
    EXPECT_TRUE(AutoBackup::lastBackup(settings).isValid());
    click("ToolButton2");

    tab->connection().execute(QStringLiteral("Update Bairro Set Nome = 'Mudado'"));
    open();
    dialogs.clear();
    restore(dump());
    ASSERT_EQ(dialogs.asked().back().kind, QStringLiteral("information"))
        << dialogs.lastText().toStdString();
    const QString kept = ServerBackup::keptName(name, kNow);
    EXPECT_TRUE(
        window->findChild<QLabel*>(QStringLiteral("LabelSeguranca"))->text().contains(kept));
    click("ToolButton8");

    EXPECT_EQ(district(tab->connection()), QStringLiteral("Centro"));
    Settings keptSettings{dir.path()};
    TestServer::pointAt(keptSettings, kept);
    auto replaced = ServerDatabase::connect(keptSettings);
    EXPECT_EQ(district(*replaced), QStringLiteral("Mudado"));
}

TEST_F(ServerBackupWindow, TheBackupAndTheRestoreAreLoggedTheRestoreInTheDatabaseRestored) {
    open();
    click("ToolButton1");
    click("ToolButton2");
    const QStringList backedUp{
        QStringLiteral("Backup|Morven_2024-03-05.dump, na pasta %1").arg(backups.path())};
    EXPECT_EQ(activityLines(tab->connection(), "Acao, Texto"), backedUp);

    open();
    restore(dump());
    ASSERT_EQ(dialogs.asked().back().kind, QStringLiteral("information"))
        << dialogs.lastText().toStdString();
    click("ToolButton8");
    const QString kept = ServerBackup::keptName(name, kNow);
    EXPECT_EQ(activityLines(tab->connection(), "Acao, Texto"),
              QStringList{QStringLiteral("Restauração|Morven_2024-03-05.dump restaurado no "
                                         "servidor; o substituído foi guardado como %1")
                              .arg(kept)});
    Settings keptSettings{dir.path()};
    TestServer::pointAt(keptSettings, kept);
    auto replaced = ServerDatabase::connect(keptSettings);
    EXPECT_EQ(activityLines(*replaced, "Acao, Texto"), backedUp);
}

TEST_F(ServerBackupWindow, ARestoreThatCannotBeCheckedOrWithOthersConnectedReplacesNothing) {
    const QString junk = QDir(backups.path()).filePath(QStringLiteral("lixo.dump"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PGDMP" + QByteArray(20000, '\x17'));
    }
    open();
    click("ToolButton1");
    click("ToolButton2");
    tab->connection().execute(QStringLiteral("Update Bairro Set Nome = 'Mudado'"));
    // A sound dump of a database that is not a shop.
    const QString foreign = QDir(backups.path()).filePath(QStringLiteral("vazio.dump"));
    {
        Settings emptySettings{dir.path() + QStringLiteral("/vazio")};
        const QString empty = TestServer::createEmptyDatabase(emptySettings);
        ServerBackup(emptySettings).backup(foreign);
        TestServer::dropDatabase(empty);
    }
    // Sound dumps of shops changed on the server: a trigger of their own,
    // the tables of a newer version.
    const QString trigger = QDir(backups.path()).filePath(QStringLiteral("gatilho.dump"));
    const QString newer = QDir(backups.path()).filePath(QStringLiteral("nova.dump"));
    const std::pair<QString, QStringList> changedShops[] = {
        {trigger,
         {QStringLiteral("CREATE FUNCTION desvio() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "NEW.credito := 0; RETURN NEW; END $$"),
          QStringLiteral("CREATE TRIGGER desvio BEFORE INSERT ON caixa FOR EACH ROW EXECUTE "
                         "FUNCTION desvio()")}},
        {newer, {QStringLiteral("UPDATE morven_schema SET versao = %1").arg(Schema::kVersion + 1)}},
    };
    for (const auto& [file, changes] : changedShops) {
        Settings shopSettings{dir.path() + QStringLiteral("/loja")};
        const QString shop = TestServer::createDatabase(shopSettings);
        {
            auto connection = ServerDatabase::connect(shopSettings);
            for (const QString& sql : changes)
                dynamic_cast<PgConnection&>(*connection).runScript(sql);
        }
        ServerBackup(shopSettings).backup(file);
        TestServer::dropDatabase(shop);
    }
    auto other = ServerDatabase::connect(settings);  // another workstation
    other->scalar(QStringLiteral("Select 1"));

    struct Case {
        QString file;
        bool otherConnected;
        QString says;
    } cases[] = {
        {dump(), true, QStringLiteral("outras estações")},
        {junk, false, QStringLiteral("não pôde ser restaurado")},
        {foreign, false, QStringLiteral("faltam as tabelas")},
        {trigger, false, QStringLiteral("gatilho desvio")},
        {newer, false, QStringLiteral("versão mais nova")},
    };
    for (const Case& c : cases) {
        if (!c.otherConnected) other->close();
        open();
        dialogs.clear();
        restore(c.file);
        ASSERT_EQ(dialogs.asked().back().kind, QStringLiteral("error")) << c.file.toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(
            QStringLiteral("O banco de dados do servidor não foi alterado.")));
        click("ToolButton8");
        EXPECT_EQ(district(tab->connection()), QStringLiteral("Mudado"));
        EXPECT_EQ(datedCopies(), 0);
    }
}

TEST_F(ServerBackupWindow, TheAutomaticCopyIsADumpAndOnlyOlderDumpsArePruned) {
    AutoBackupOptions options;
    options.on = true;
    options.dailyCopies = 2;
    options.monthlyCopies = 0;
    options.write(settings);
    const QStringList older = {QStringLiteral("Morven_auto_2024-03-03.dump"),
                               QStringLiteral("Morven_auto_2024-03-04.dump"),
                               QStringLiteral("Morven_auto_2024-03-01.bkp")};
    for (const QString& file : older) {
        QFile f(QDir(backups.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    tab->closeAll();
    AutoBackup backup(settings, [] { return kNow; });
    ASSERT_TRUE(backup.isDue());
    EXPECT_TRUE(backup.run(QString(), backups.path()).isEmpty());
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Morven_auto_2024-03-01.bkp"),
                           QStringLiteral("Morven_auto_2024-03-04.dump"),
                           QStringLiteral("Morven_auto_2024-03-05.dump")}));
    // The copy is a real dump of the shop: it restores.
    open();
    restore(QDir(backups.path()).filePath(QStringLiteral("Morven_auto_2024-03-05.dump")));
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("information"))
        << dialogs.lastText().toStdString();
}

}  // namespace
