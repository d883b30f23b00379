#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include "access_fixture.h"
#include "activity_lines.h"
#include "backup_engine.h"
#include "database.h"
#include "session.h"
#include "tf_backup.h"

using namespace morven;
using morven::test::activityLines;
using morven::test::child;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 30, 0));

class BackupWindowTest : public test::AccessFixture {
  protected:
    BackupWindowTest() {
        db->execute(QStringLiteral("Update Morven Set BackupOrig = :o, BackupDest = :d"),
                    {{QStringLiteral("o"), Value::text(db.settings().databasePath())},
                     {QStringLiteral("d"), Value::text(backups.path())}});
        db->execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Centro')"));
        // Only the shared data module's connection stays, as in the program.
        db->close();
        tab.TbMorven->close();
        tab.TbMorven->open();
    }
    ~BackupWindowTest() override { delete window; }

    TFBackup* open() {
        window = new TFBackup(tab, db.settings(), nullptr, [] { return kNow; });
        window->openUrl = [this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        };
        return shown(window.data());
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(window, name); }
    void click(const char* name) {
        if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            b->click();
        else
            ADD_FAILURE() << name;
    }
    QString backupFile(const QString& name = QStringLiteral("Morven_2024-03-05.bkp")) {
        return QDir(backups.path()).filePath(name);
    }
    // Districts seen through the shared data module once it is connected again.
    qint64 districts() {
        return tab.connection().scalar(QStringLiteral("Select count(*) From Bairro")).toInteger();
    }
    QString morven(const char* column) {
        return tab.connection()
            .scalar(QStringLiteral("Select %1 From Morven").arg(QLatin1String(column)))
            .toText();
    }

    QTemporaryDir backups;
    QPointer<TFBackup> window;
    QStringList opened;
};

TEST_F(BackupWindowTest, OpeningShowsThePathsAndTodaysNameWithTheConnectionClosed) {
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("FBackup"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trelvan - Backup"));
    auto* pages = child<QTabWidget>(window, "PageControl1");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Backup       "));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Restaurar       "));
    EXPECT_FALSE(tab.isConnected());
    EXPECT_EQ(edit("Edit1")->text(), QDir::toNativeSeparators(db.settings().databasePath()));
    EXPECT_EQ(edit("Edit2")->text(), backups.path());
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("Morven_2024-03-05.bkp"));
    EXPECT_EQ(edit("Edit6")->text(), QStringLiteral("DBMorven.db"));
    for (const char* readOnly : {"Edit1", "Edit2", "Edit4", "Edit5", "Edit6"})
        EXPECT_TRUE(edit(readOnly)->isReadOnly()) << readOnly;
    EXPECT_FALSE(edit("Edit3")->isReadOnly());
    EXPECT_EQ(child<QToolButton>(window, "ToolButton3")->text(),
              QStringLiteral("  Abrir Pasta Backup  "));
    click("ToolButton3");
    click("ToolButton6");
    EXPECT_EQ(opened, (QStringList{backups.path(), backups.path()}));
}

TEST_F(BackupWindowTest, ClosingReconnectsAndSavesBothPathsShown) {
    open();
    dialogs.answerFile(QStringLiteral("/srv/outra/pasta"));
    click("Button3");
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Selecione a pasta de Destino"));
    EXPECT_EQ(dialogs.asked().back().folder, backups.path());
    QTest::keyClick(edit("Edit3"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(tab.isConnected());
    EXPECT_TRUE(tab.TbMorven->isActive());
    EXPECT_EQ(morven("BackupDest"), QStringLiteral("/srv/outra/pasta"));
    EXPECT_EQ(morven("BackupOrig"), db.settings().databasePath());
}

TEST_F(BackupWindowTest, EmptyRememberedPathsProposeTheDatabaseAndTheBackupFolder) {
    tab.connection().execute(
        QStringLiteral("Update Morven Set BackupOrig = Null, BackupDest = Null"));
    tab.TbMorven->refresh();
    open();
    EXPECT_EQ(edit("Edit1")->text(), db.settings().databasePath());
    EXPECT_EQ(edit("Edit2")->text(), TFBackup::defaultBackupFolder(db.settings()));
    // Closing without changing anything still stores them.
    click("ToolButton2");
    EXPECT_EQ(morven("BackupOrig"), db.settings().databasePath());
    EXPECT_EQ(morven("BackupDest"), TFBackup::defaultBackupFolder(db.settings()));
}

TEST_F(BackupWindowTest, ChoosersStartWhereTheBoxesPointOrAtHome) {
    open();
    dialogs.answerFile(QString());  // cancelled: the box is unchanged
    click("Button2");
    EXPECT_EQ(dialogs.asked().back().folder, edit("Edit1")->text());
    EXPECT_EQ(edit("Edit1")->text(), db.settings().databasePath());

    // The restore source starts in the destination folder and fills the
    // restore folder with the program's data folder.
    dialogs.answerFile(backupFile());
    click("Button4");
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs.asked().back().folder, backups.path());
    EXPECT_EQ(edit("Edit4")->text(), backupFile());
    EXPECT_EQ(edit("Edit5")->text(), QDir::toNativeSeparators(db.settings().dataDir()));

    // An empty box starts the chooser in the user's home folder.
    window->findChild<QLineEdit*>(QStringLiteral("Edit5"))->clear();
    dialogs.answerFile(QString());
    click("Button5");
    EXPECT_EQ(dialogs.asked().back().folder, QDir::homePath());
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Selecione a pasta de Destino"));
}

TEST_F(BackupWindowTest, SecondBackupOfTheDayAsksBeforeReplacing) {
    open();
    click("ToolButton1");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Copia Realizada com Sucesso!"));
    const QByteArray first = [&] {
        QFile f(backupFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(first.startsWith("SQLite format 3"));
    EXPECT_NO_THROW(BackupEngine(db.settings()).check(backupFile()));

    dialogs.clear();
    dialogs.answer(false);
    click("ToolButton1");
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("O Arquivo já Existe, deseja substituir?")});
    QFile again(backupFile());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);

    dialogs.clear();
    dialogs.answer(true);
    click("ToolButton1");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Copia Realizada com Sucesso!"));
}

TEST_F(BackupWindowTest, ATypedNameIsUsedUnchangedAndBadNamesAreRefused) {
    open();
    const struct {
        const char* name;
        const char* message;
    } refused[] = {{"", "Informe o nome do backup."},
                   {"../fora.bkp", "O nome do backup não pode conter \"/\"."}};
    for (const auto& r : refused) {
        type(edit("Edit3"), QString::fromUtf8(r.name));
        click("ToolButton1");
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(r.message));
    }
    type(edit("Edit3"), QStringLiteral("cópia da loja"));
    click("ToolButton1");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Copia Realizada com Sucesso!"));
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("cópia da loja")});
}

TEST_F(BackupWindowTest, RestoreWithoutAChosenFileCopiesNothing) {
    open();
    // The restore's folder chosen in its folder dialog.
    dialogs.answerFile(db.settings().dataDir());
    click("Button5");
    dialogs.clear();
    click("ToolButton5");
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Escolha o arquivo de backup que será restaurado.")});
    click("ToolButton8");
    EXPECT_EQ(districts(), 1);
}

TEST_F(BackupWindowTest, RestoreBringsBackTheBackupAndKeepsASafetyCopy) {
    open();
    click("ToolButton1");
    click("ToolButton2");
    tab.connection().execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Depois')"));
    EXPECT_EQ(districts(), 2);

    // The last closing seal this workstation saw belongs to the database replaced.
    db.settings().setValue(QStringLiteral("Fechamentos/Numero"), 7);

    open();
    dialogs.clear();
    dialogs.answerFile(backupFile());
    click("Button4");
    dialogs.answer(true);
    click("ToolButton5");
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Origem (Backup)"),
                           QStringLiteral("O Arquivo já Existe, deseja substituir?"),
                           QStringLiteral("Copia Realizada com Sucesso!")}));
    EXPECT_TRUE(db.settings().value(QStringLiteral("Fechamentos/Numero")).toString().isEmpty());
    const QString safety = BackupEngine::safetyCopyName(db.settings().databasePath(), kNow);
    EXPECT_TRUE(QFile::exists(safety));
    EXPECT_TRUE(
        child<QLabel>(window, "LabelSeguranca")->text().contains(QFileInfo(safety).fileName()));
    click("ToolButton8");
    EXPECT_EQ(districts(), 1);
}

TEST_F(BackupWindowTest, ARestoreOfADamagedOrForeignFileIsRefusedAndTheDataStays) {
    const QString junk = backupFile(QStringLiteral("lixo.bkp"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, '\x17'));
    }
    open();
    dialogs.answerFile(junk);
    click("Button4");
    dialogs.answer(true);
    click("ToolButton5");
    ASSERT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("O arquivo %1 não abre").arg(junk)))
        << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Nenhum arquivo foi alterado.")));
    EXPECT_TRUE(child<QLabel>(window, "LabelSeguranca")->text().isEmpty());
    click("ToolButton8");
    EXPECT_EQ(districts(), 1);
    EXPECT_EQ(
        QDir(db.dir()).entryList({QStringLiteral("*antes_da_restauracao*")}, QDir::Files).size(),
        0);
}

TEST_F(BackupWindowTest, RepairDisablesItselfUntilTheWindowIsOpenedAgain) {
    open();
    auto* repair = child<QToolButton>(window, "ToolButton9");
    EXPECT_EQ(repair->text(), QStringLiteral("Reparar"));
    click("ToolButton9");
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("O Banco de Dados foi Reparado e Atualizado!")});
    EXPECT_FALSE(repair->isEnabled());
    EXPECT_FALSE(QFile::exists(BackupEngine::repairFileName(db.settings().databasePath())));
    click("ToolButton2");
    EXPECT_EQ(districts(), 1);

    open();
    EXPECT_TRUE(child<QToolButton>(window, "ToolButton9")->isEnabled());
}

TEST_F(BackupWindowTest, AFailedRepairShowsTheEngineTextAndStaysEnabled) {
    open();
    auto inUse = db.openAnother();  // another copy of the program
    click("ToolButton9");
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(child<QToolButton>(window, "ToolButton9")->isEnabled());
    inUse.reset();
    click("ToolButton2");
    EXPECT_EQ(districts(), 1);
}

TEST_F(BackupWindowTest, BackupsRepairsAndRestoresAreLoggedTheRestoreInTheDatabaseRestored) {
    Session::logIn(QStringLiteral("ana"), QStringLiteral("Ana"), Role::Admin);
    open();
    click("ToolButton1");
    click("ToolButton9");
    click("ToolButton2");
    const QStringList done{
        QStringLiteral("ana|Backup||Morven_2024-03-05.bkp, na pasta %1").arg(backups.path()),
        QStringLiteral("ana|Reparo||DBMorven.db compactado e conferido")};
    EXPECT_EQ(activityLines(tab.connection()), done);

    // A restore refused writes nothing.
    const QString junk = backupFile(QStringLiteral("lixo.bkp"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, '\x17'));
    }
    auto restore = [this](const QString& file) {
        open();
        dialogs.answerFile(file);
        click("Button4");
        dialogs.answer(true);
        click("ToolButton5");
        click("ToolButton8");
    };
    restore(junk);
    EXPECT_EQ(activityLines(tab.connection()), done);

    // The restore's line is in the database restored, which the backup's and
    // the repair's, made after the copy, are not; the database replaced keeps
    // them.
    restore(backupFile());
    const QString safety = BackupEngine::safetyCopyName(db.settings().databasePath(), kNow);
    EXPECT_EQ(activityLines(tab.connection()),
              QStringList{QStringLiteral("ana|Restauração||Morven_2024-03-05.bkp restaurado em "
                                         "DBMorven.db; o substituído foi guardado como %1")
                              .arg(QFileInfo(safety).fileName())});
    auto replaced = Database::openFile(db.settings(), safety);
    EXPECT_EQ(activityLines(*replaced), done);

    // No line holds the database's password.
    const QString password = db.settings().databasePassword();
    ASSERT_FALSE(password.isEmpty());
    for (Connection* c : {&tab.connection(), replaced.get()})
        for (const QString& line : activityLines(*c, "Estacao, Conta, Acao, Objeto, Chave, Texto"))
            EXPECT_FALSE(line.contains(password)) << line.toStdString();
    Session::logOut();
}

}  // namespace
