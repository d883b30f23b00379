// The database file: creation with the schema and first rows, refusal of files
// it cannot open (left untouched), encryption, the settings file, and the text
// order inside the engine.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "catalog.h"
#include "data_test_util.h"
#include "database.h"
#include "dates.h"
#include "query.h"
#include "schema.h"
#include "settings.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

unsigned permissions(const QString& path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

TEST(DatabaseCreation, AnEmptyFolderGetsEveryTableAndTheFirstRows) {
    const QDate before = Dates::today();
    TestDatabase db;
    const QDate after = Dates::today();
    Connection& c = db.connection();

    const QStringList names = c.tableNames();
    const QSet<QString> tables(names.begin(), names.end());
    QSet<QString> expected;
    for (const auto& t : Catalog::instance().tables()) expected.insert(t.name);
    // The shop's 30, the seals of the cash closings and their versions, the
    // change log, the activity log and the PIX account.
    EXPECT_EQ(tables.size(), 35);
    EXPECT_EQ(tables, expected);

    EXPECT_EQ(rowCount(c, QStringLiteral("Morven")), 1);
    EXPECT_EQ(rowCount(c, QStringLiteral("Config")), 1);
    EXPECT_EQ(rowCount(c, QStringLiteral("Estado")), 27);
    EXPECT_EQ(scalarInt(c, QStringLiteral("Select Count(Distinct Sigla) From Estado Where "
                                          "length(Sigla) = 2")),
              27);
    EXPECT_EQ(rowCount(c, QStringLiteral("LoginAcesso")), 0);  // no built-in account

    Query types(&c, {u8("Select Cod, Nome From ContaTipo Order by Cod")});
    types.open();
    EXPECT_EQ(columnInts(types, QStringLiteral("Cod")), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(columnTexts(types, QStringLiteral("Nome")),
              (QStringList{u8("Neutro"), u8("Crédito"), u8("Débito")}));

    EXPECT_EQ(rowCount(c, QStringLiteral("PedidoSituacao")), 1);
    EXPECT_EQ(scalarInt(c, QStringLiteral("Select Cod From PedidoSituacao")), 1);

    Query period(&c, {u8("Select * From CaixaFech")});
    period.open();
    ASSERT_EQ(period.recordCount(), 1);
    EXPECT_TRUE(period.field(QStringLiteral("Ativo")).asBoolean());
    EXPECT_EQ(period.field(QStringLiteral("SaldoInicial")).asMoney(), Money());
    EXPECT_FALSE(period.field(QStringLiteral("SaldoInicial")).isNull());
    const QDateTime start = period.field(QStringLiteral("DataInicial")).asDateTime();
    EXPECT_TRUE(start == Dates::make(before) || start == Dates::make(after))
        << start.toString(Qt::ISODate).toStdString();
}

TEST(DatabaseCreation, TheSettingsFileIsTheOwnersAndHoldsTheGeneratedPassword) {
    TestDatabase db;
    EXPECT_EQ(permissions(db.settings().filePath()), 0600u);
    EXPECT_EQ(permissions(db.settings().databasePath()), 0600u);

    // Read back from the file by a new settings object.
    Settings again(db.dir());
    const QString password = again.databasePassword();
    EXPECT_EQ(password.size(), 20);
    EXPECT_EQ(password, db.settings().databasePassword());
    bool lower = false, upper = false, digit = false, accented = false;
    for (QChar ch : password) {
        lower |= ch.isLower();
        upper |= ch.isUpper();
        digit |= ch.isDigit();
        accented |= ch.unicode() > 127;
    }
    EXPECT_TRUE(lower && upper && digit && accented) << password.toStdString();

    db.connection().close();
    auto reopened = Database::open(again, false);
    EXPECT_EQ(rowCount(*reopened, QStringLiteral("Morven")), 1);
}

TEST(DatabaseCreation, IsMadeOwnerOnlyUnderATemporaryNameAndPutInPlaceWhenComplete) {
    QTemporaryDir dir;
    Settings settings(dir.path());
    TestDatabase::prepareSettings(settings);
    const QString temporary = Database::creationPath(settings);
    Database::create(settings, [&](Connection& c) {
        EXPECT_FALSE(QFile::exists(settings.databasePath()));
        EXPECT_EQ(permissions(temporary), 0600u);
        EXPECT_EQ(rowCount(c, QStringLiteral("Morven")), 1);  // the first rows come first
        exec(c, "Insert Into Clientes (Nome) Values ('Ana')");
        // Another creation meanwhile (another copy of the program) is kept out.
        EXPECT_TRUE(errorText([&] { Database::create(settings); }).contains(u8("outro programa")));
    });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{Settings::databaseFileName(), Settings::fileName()}));
    EXPECT_EQ(permissions(settings.databasePath()), 0600u);
    EXPECT_EQ(rowCount(*Database::open(settings, false), QStringLiteral("Clientes")), 1);

    const QByteArray created = readFile(settings.databasePath());
    EXPECT_TRUE(errorText([&] { Database::create(settings); }).contains(u8("já existe")));
    EXPECT_EQ(readFile(settings.databasePath()), created);
}

TEST(DatabaseCreation, AFailedCreationLeavesNothingAndALeftoverIsRemovedByTheNextOpening) {
    QTemporaryDir dir;
    Settings settings(dir.path());
    TestDatabase::prepareSettings(settings);
    EXPECT_EQ(errorText([&] {
                  Database::create(settings,
                                   [](Connection&) { throw DataError(QStringLiteral("falhou")); });
              }),
              QStringLiteral("falhou"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{Settings::fileName()});

    // What a creation stopped by a kill leaves beside a database made later.
    Database::open(settings, true)->close();
    for (const char* suffix : {"", "-wal", "-shm"})
        writeFile(Database::creationPath(settings) + QLatin1String(suffix), QByteArray(512, 'x'));
    EXPECT_EQ(Database::state(settings), Database::State::Present);
    Database::open(settings, false);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.criando*")}, QDir::Files),
              QStringList());
}

TEST(DatabaseCreation, TheFileIsEncrypted) {
    TestDatabase db;
    db.connection().close();
    const QByteArray bytes = readFile(db.settings().databasePath());
    ASSERT_GE(bytes.size(), 16);
    EXPECT_NE(bytes.left(16), QByteArray("SQLite format 3\0", 16));
    for (const char* plain : {"Minha Empresa", "CREATE TABLE", "Neutro", "Pernambuco"})
        EXPECT_FALSE(bytes.contains(plain)) << plain;
}

// A database of the version before the PIX account gains its table, empty and
// complete, when the program opens it.
TEST(SchemaUpgrade, AnOlderDatabaseGainsThePixAccount) {
    TestDatabase db;
    {
        Connection& c = db.connection();
        c.executeNative(QStringLiteral("DROP TABLE ConfigPix"));
        c.setSchemaVersion(6);
        c.close();
    }
    auto upgraded = Database::open(db.settings(), false);
    EXPECT_EQ(upgraded->schemaVersion(), Schema::kVersion);
    ASSERT_TRUE(upgraded->tableNames().contains(QStringLiteral("ConfigPix")));
    EXPECT_EQ(rowCount(*upgraded, QStringLiteral("ConfigPix")), 0);
    exec(*upgraded,
         "Insert Into ConfigPix (Chave, Nome, Cidade, CdFormaPagto) "
         "Values ('12345678909', 'Loja da Ana', 'Recife', 3)");
    Query row(upgraded.get(), {u8("Select * From ConfigPix")});
    row.open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("Chave")).asString(), QStringLiteral("12345678909"));
    EXPECT_EQ(row.field(QStringLiteral("CdFormaPagto")).asInteger(), 3);
}

TEST(DatabaseOpening, AWrongPasswordIsRefusedAndTheFileLeftAsItWas) {
    TestDatabase db;
    db.connection().close();
    const QString path = db.settings().databasePath();
    const QByteArray original = readFile(path);
    const QString right = db.settings().databasePassword();

    db.settings().setValue(QStringLiteral("Database/Password"), u8("SenhaErrada123ÁÉ"));
    QString error;
    try {
        Database::open(db.settings(), true);
    } catch (const DataError& e) {
        error = e.message();
    }
    EXPECT_TRUE(error.contains(u8("Senha")) && error.contains(u8("incorreta")) &&
                error.contains(u8("não é um banco de dados")))
        << error.toStdString();
    EXPECT_EQ(readFile(path), original);

    db.settings().setValue(QStringLiteral("Database/Password"), right);
    auto connection = Database::open(db.settings(), false);
    EXPECT_EQ(rowCount(*connection, QStringLiteral("Morven")), 1);
}

TEST(DatabaseOpening, AFileThatIsNotTheShopsDatabaseIsRefusedAndLeftUnchanged) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArray("isto não é um banco de dados\n").repeated(300)},
        {"zeros", QByteArray(8192, '\0')},
        {"plain header", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x')},
        // An empty file is refused untouched, not taken for a new database.
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        Settings settings(dir.path());
        TestDatabase::prepareSettings(settings);
        settings.setValue(QStringLiteral("Database/Password"), u8("qualquer senha"));
        const QString path = settings.databasePath();
        writeFile(path, c.bytes);

        EXPECT_NE(errorText([&] { Database::open(settings, true); }), QString());
        const QByteArray after = readFile(path);
        EXPECT_TRUE(after == c.bytes)
            << "the file now has " << after.size() << " bytes instead of " << c.bytes.size();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

TEST(DatabaseOpening, AMissingFolderOrFileIsRefusedWithoutCreatingAnything) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao-existe"));
    Settings nowhere(missing);
    EXPECT_TRUE(errorText([&] { Database::open(nowhere, true); }).contains(u8("não existe")));
    EXPECT_FALSE(QDir(missing).exists());

    Settings empty(dir.path());
    TestDatabase::prepareSettings(empty);
    EXPECT_NE(errorText([&] { Database::open(empty, false); }), QString());
    EXPECT_FALSE(QFile::exists(empty.databasePath()));
}

TEST(EngineTextOrder, NamesSortNextToTheirAccentedFormsAndCompareWithoutCase) {
    TestDatabase db;
    Connection& c = db.connection();
    exec(c,
         "Insert Into Clientes (Nome) Values ('Bahia'), ('ábaco'), ('abacate'), ('Abacaxi'), "
         "('abacus'), ('José'), ('Jose'), ('JOSÉ DA SILVA')");
    Query q(&c, {u8("Select Nome From Clientes"), u8("Order by Nome")});
    q.open();
    EXPECT_EQ(columnTexts(q, QStringLiteral("Nome")),
              (QStringList{u8("abacate"), u8("Abacaxi"), u8("ábaco"), u8("abacus"), u8("Bahia"),
                           u8("Jose"), u8("José"), u8("JOSÉ DA SILVA")}));

    const struct {
        const char* where;
        QStringList names;
    } cases[] = {
        {"Nome = 'JOSÉ'", {u8("José")}},
        {"Nome = 'jose'", {u8("Jose")}},
        {"Nome Like 'jos%'", {u8("Jose"), u8("José"), u8("JOSÉ DA SILVA")}},
        {"Nome Like 'JOSÉ%'", {u8("José"), u8("JOSÉ DA SILVA")}},
        {"Nome Like '%SILVA'", {u8("JOSÉ DA SILVA")}},
        {"Nome >= 'b' and Nome < 'k'", {u8("Bahia"), u8("Jose"), u8("José"), u8("JOSÉ DA SILVA")}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.where);
        q.setSqlLine(0, u8("Select Nome From Clientes Where ") + u8(t.where));
        q.open();
        EXPECT_EQ(columnTexts(q, QStringLiteral("Nome")), t.names);
    }
}

}  // namespace
