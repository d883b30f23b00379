#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "backup_engine.h"
#include "catalog.h"
#include "damaged_file.h"
#include "data_error.h"
#include "database.h"
#include "schema.h"
#include "settings.h"
#include "test_database.h"
#include "test_text.h"

using namespace morven;

namespace {

// A closed shop database with one district, as the backup window sees it.
class BackupEngineTest : public ::testing::Test {
  protected:
    BackupEngineTest() {
        db->execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Centro')"));
        db->close();
    }

    QString path(const QString& name) const { return QDir(db.dir()).filePath(name); }
    QString database() { return db.settings().databasePath(); }
    static QByteArray bytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& data) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // The districts of a database file, read with the installation's key.
    QStringList districts(const QString& file) {
        auto c = Database::openFile(db.settings(), file);
        QStringList names;
        auto st = c->prepare(QStringLiteral("Select Nome From Bairro Order By Cod"));
        while (st->step())
            names << QString::fromUtf8(st->cellText(0).data(), qsizetype(st->cellText(0).size()));
        return names;
    }
    void addDistrict(const QString& name) {
        auto c = db.openAnother();
        c->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                   {{QStringLiteral("n"), Value::text(name)}});
    }
    QStringList files() const { return QDir(db.dir()).entryList(QDir::Files, QDir::Name); }

    test::TestDatabase db;
    BackupEngine engine{db.settings()};
};

TEST_F(BackupEngineTest, BackupIsAnEncryptedCheckedCopyAndNothingElseIsLeft) {
    const QString target = path(QStringLiteral("Morven_2024-03-05.bkp"));
    engine.backup(database(), target);
    EXPECT_FALSE(bytes(target).startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_NO_THROW(engine.check(target));
    EXPECT_EQ(districts(target), QStringList{QStringLiteral("Centro")});
    EXPECT_THROW(BackupEngine(QStringLiteral("outra senha"), test::TestDatabase::kTestKdfIterations,
                              Settings::kDefaultCipherPageSize)
                     .check(target),
                 DataError);
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("DBMorven.db"), QStringLiteral("Morven_2024-03-05.bkp"),
                           QStringLiteral("morven.ini")}));

    // Replacing an existing backup.
    addDistrict(QStringLiteral("Jardim"));
    engine.backup(database(), target);
    EXPECT_EQ(districts(target), (QStringList{QStringLiteral("Centro"), QStringLiteral("Jardim")}));
}

TEST_F(BackupEngineTest, FailedBackupsLeaveNoFile) {
    const QString notDatabase = path(QStringLiteral("texto.db"));
    write(notDatabase, QByteArray(8192, 'x'));
    const QString target = path(QStringLiteral("copia.bkp"));
    EXPECT_THROW(engine.backup(notDatabase, target), DataError);
    EXPECT_THROW(engine.backup(path(QStringLiteral("nada.db")), target), DataError);
    EXPECT_THROW(
        engine.backup(database(), QDir(db.dir()).filePath(QStringLiteral("sem/pasta.bkp"))),
        DataError);
    EXPECT_THROW(engine.backup(database(), database()), DataError);  // over its own origin
    EXPECT_EQ(files(), (QStringList{QStringLiteral("DBMorven.db"), QStringLiteral("morven.ini"),
                                    QStringLiteral("texto.db")}));
    EXPECT_EQ(districts(database()), QStringList{QStringLiteral("Centro")});
}

TEST_F(BackupEngineTest, ADamagedDatabaseIsNeitherCopiedNorRepairedAndThePlainMessageSaysSo) {
    test::fillMostOfTheFile(*db.openAnother());
    test::damageTheMiddle(database());
    const QByteArray damaged = bytes(database());
    const QStringList before = files();
    for (const auto& command : std::initializer_list<std::function<void()>>{
             [&] { engine.backup(database(), path(QStringLiteral("Morven_2024-03-05.bkp"))); },
             [&] { engine.repair(database()); }}) {
        try {
            command();
            ADD_FAILURE() << "a damaged database was copied";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), DataError::damagedText());
        }
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(bytes(database()), damaged);
}

TEST_F(BackupEngineTest, RepairCompactsThroughTheTemporaryFileAndKeepsTheData) {
    addDistrict(QStringLiteral("Jardim"));
    write(BackupEngine::repairFileName(database()), "leftover");  // an old temporary file
    engine.repair(database());
    EXPECT_EQ(QFileInfo(BackupEngine::repairFileName(database())).fileName(),
              QStringLiteral("DBMorven2.db"));
    EXPECT_FALSE(QFile::exists(BackupEngine::repairFileName(database())));
    EXPECT_NO_THROW(engine.check(database()));
    EXPECT_EQ(districts(database()),
              (QStringList{QStringLiteral("Centro"), QStringLiteral("Jardim")}));
}

TEST_F(BackupEngineTest, RepairOfADatabaseInUseOrWithTheWrongKeyChangesNothing) {
    {
        auto inUse = db.openAnother();  // another copy of the program has it open
        EXPECT_THROW(engine.repair(database()), DataError);
    }
    EXPECT_THROW(BackupEngine(QStringLiteral("errada"), test::TestDatabase::kTestKdfIterations,
                              Settings::kDefaultCipherPageSize)
                     .repair(database()),
                 DataError);
    EXPECT_FALSE(QFile::exists(BackupEngine::repairFileName(database())));
    EXPECT_EQ(districts(database()), QStringList{QStringLiteral("Centro")});
}

TEST_F(BackupEngineTest, RestoreKeepsTheReplacedDatabaseAsADatedSafetyCopy) {
    const QString backup = path(QStringLiteral("Morven_2024-03-05.bkp"));
    engine.backup(database(), backup);
    addDistrict(QStringLiteral("Depois do backup"));
    const QDateTime now(QDate(2024, 3, 6), QTime(9, 5, 7));
    const QString safety = engine.restore(backup, database(), now);
    EXPECT_EQ(QFileInfo(safety).fileName(),
              QStringLiteral("DBMorven_antes_da_restauracao_2024-03-06_090507.db"));
    EXPECT_EQ(districts(database()), QStringList{QStringLiteral("Centro")});
    EXPECT_EQ(districts(safety),
              (QStringList{QStringLiteral("Centro"), QStringLiteral("Depois do backup")}));
    EXPECT_FALSE(QFile::exists(database() + QStringLiteral(".restaurando")));

    // The same second again does not overwrite the first safety copy.
    const QString second = engine.restore(backup, database(), now);
    EXPECT_NE(second, safety);
    EXPECT_EQ(districts(safety).size(), 2);
}

TEST_F(BackupEngineTest, RestoreRefusesFilesThatAreNotSoundDatabasesOfThisInstallation) {
    const QString good = path(QStringLiteral("bom.bkp"));
    engine.backup(database(), good);
    QByteArray damagedBytes = bytes(good);
    ASSERT_GT(damagedBytes.size(), 4 * 4096);
    for (int i = 0; i < 64; ++i)
        damagedBytes[2 * 4096 + 100 + i] = char(damagedBytes[2 * 4096 + 100 + i] ^ 0x5a);
    const QString damaged = path(QStringLiteral("danificado.bkp"));
    write(damaged, damagedBytes);
    const QString text = path(QStringLiteral("texto.bkp"));
    write(text, QByteArray("isto não é um banco de dados\n").repeated(200));
    const QString empty = path(QStringLiteral("vazio.bkp"));
    write(empty, QByteArray());
    // A sound backup of another installation: another database password.
    const QString foreign = path(QStringLiteral("outra_loja.bkp"));
    {
        test::TestDatabase other;
        other->close();
        BackupEngine(other.settings()).backup(other.settings().databasePath(), foreign);
    }

    addDistrict(QStringLiteral("Atual"));
    const QByteArray current = bytes(database());
    const QStringList before = files();
    for (const QString& bad :
         {damaged, text, empty, foreign, path(QStringLiteral("sumiu.bkp")), QString()}) {
        EXPECT_THROW(engine.restore(bad, database(), QDateTime::currentDateTime()), DataError)
            << bad.toStdString();
        EXPECT_EQ(bytes(database()), current);
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(districts(database()),
              (QStringList{QStringLiteral("Centro"), QStringLiteral("Atual")}));
}

// A backup changed after it was made, as a hostile or a careless hand leaves
// it: only what the program itself would have made is restored.
TEST_F(BackupEngineTest,
       RestoreRefusesABackupThatLacksTablesOrColumnsIsNewerOrHoldsForeignObjects) {
    const QString good = path(QStringLiteral("bom.bkp"));
    engine.backup(database(), good);
    QStringList allButTwo;
    for (const TableDef& t : Catalog::instance().tables())
        if (t.name != QLatin1String("Morven") && t.name != QLatin1String("LoginAcesso"))
            allButTwo << QStringLiteral("DROP TABLE ") + t.name;
    const QString newer = QStringLiteral("PRAGMA user_version = %1").arg(Schema::kVersion + 1);
    struct Case {
        const char* what;
        QStringList changes;
        QString says;
    };
    const std::vector<Case> cases = {
        {"only two tables", allButTwo, QStringLiteral("faltam as tabelas Config, Estado")},
        {"a first-version table missing from an older backup",
         {QStringLiteral("DROP TABLE Produtos"), QStringLiteral("PRAGMA user_version = 2")},
         QStringLiteral("falta a tabela Produtos")},
        {"a column missing",
         {QStringLiteral("CREATE TABLE B2 (Cod INTEGER PRIMARY KEY AUTOINCREMENT)"),
          QStringLiteral("DROP TABLE Bairro"), QStringLiteral("ALTER TABLE B2 RENAME TO Bairro")},
         QStringLiteral("falta a coluna Bairro.Nome")},
        {"a newer version", {newer}, QStringLiteral("versão mais nova")},
        {"a trigger",
         {QStringLiteral("CREATE TRIGGER Desvio AFTER INSERT ON Caixa BEGIN UPDATE Caixa SET "
                         "Credito = 0; END")},
         QStringLiteral("gatilho Desvio")},
        {"a view",
         {QStringLiteral("CREATE VIEW Resumo AS SELECT Nome FROM Bairro")},
         QStringLiteral("visão Resumo")},
    };
    addDistrict(QStringLiteral("Atual"));
    const QByteArray current = bytes(database());
    for (const Case& c : cases) {
        const QString changed = path(QStringLiteral("alterado.bkp"));
        QFile::remove(changed);
        ASSERT_TRUE(QFile::copy(good, changed));
        {
            auto file = Database::openFile(db.settings(), changed);
            for (const QString& sql : c.changes) file->executeNative(sql);
        }
        const QStringList before = files();
        try {
            engine.restore(changed, database(), QDateTime::currentDateTime());
            ADD_FAILURE() << c.what << ": restored";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(c.says))
                << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(bytes(database()), current) << c.what;
        EXPECT_EQ(files(), before) << c.what;
    }
}

// A backup of an older version lacks only the tables later versions added:
// it is restored, and holds them once in place.
TEST_F(BackupEngineTest, AnOlderBackupIsRestoredWithTheTablesItsVersionLacked) {
    const QString old = path(QStringLiteral("antigo.bkp"));
    engine.backup(database(), old);
    {
        auto file = Database::openFile(db.settings(), old);
        for (const char* table : {"CaixaFechHash", "Mudancas", "ConfigPix"})
            file->executeNative(QStringLiteral("DROP TABLE ") + QLatin1String(table));
        file->setSchemaVersion(2);
    }
    addDistrict(QStringLiteral("Depois do backup"));
    engine.restore(old, database(), QDateTime::currentDateTime());
    EXPECT_EQ(districts(database()), QStringList{QStringLiteral("Centro")});
    auto restored = Database::openFile(db.settings(), database());
    EXPECT_EQ(restored->schemaVersion(), Schema::kVersion);
    for (const char* table : {"CaixaFechHash", "Mudancas", "ConfigPix"})
        EXPECT_TRUE(restored->tableNames().contains(QLatin1String(table))) << table;
}

}  // namespace
