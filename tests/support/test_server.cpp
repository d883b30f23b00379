/*
 * Gives a test a PostgreSQL database of its own, normally copied from a template so that the
 * tables are built only when no template exists yet. Environment variables supply the choice of
 * engine and the connection line, whose words are written into the test's Settings. One
 * maintenance connection, opened on first use, runs the commands that create and drop databases; a
 * database lives until its name is passed back for dropping. Separately, triggers can make a row
 * refuse updates on either engine.
 */
#include "test_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "catalog.h"
#include "connection.h"
#include "database.h"
#include "dialect.h"
#include "schema.h"
#include "server_database.h"
#include "settings.h"

namespace morven::test {

namespace {

QString serverLine() {
    return qEnvironmentVariable("MORVEN_TEST_PG");
}

// The line "host=/tmp/x port=5433" with the key "port" gives "5433". The first match wins and an
// absent key gives a null string. The line is split on spaces, so a value cannot contain one.
QString keyword(const QString& line, const QString& key) {
    for (const QString& part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq) == key) return part.mid(eq + 1);
    }
    return {};
}

// Settings of their own, in a folder of their own.
struct ScratchSettings {
    // Declared before settings: members are destroyed in reverse order, so the folder outlives the
    // Settings that use it.
    QTemporaryDir dir;
    Settings settings{dir.path()};
};

// The connection to the server's maintenance database, for creating and
// dropping the tests' databases; one per test program.
Connection& maintenance() {
    static std::unique_ptr<Connection> connection = [] {
        ScratchSettings scratch;
        TestServer::pointAt(scratch.settings, keyword(serverLine(), QStringLiteral("dbname")));
        return ServerDatabase::connect(scratch.settings);
    }();
    return *connection;
}

// A template per version of the schema, so that a server kept between runs
// never hands out the tables of an older build.
QString templateName() {
    // Adding, renaming or resizing a column changes the name even under the same Schema::kVersion.
    // A change the columns do not show, such as to the first rows, needs a new version number to
    // get a fresh template.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& t : Catalog::instance().tables())
        for (const auto& c : t.columns)
            hash.addData(
                (t.name + c.name + QString::number(int(c.type)) + QString::number(c.length))
                    .toUtf8());
    return QStringLiteral("morven_tpl_%1_%2")
        .arg(Schema::kVersion)
        .arg(QString::fromLatin1(hash.result().toHex().left(10)));
}

void ensureTemplate() {
    static bool made = false;
    if (made) return;
    Connection& c = maintenance();
    const QString name = templateName();
    // Test programs running at once make it once.
    c.executeNative(QStringLiteral("SELECT pg_advisory_lock(4766827)"));
    try {
        // Asked only once the lock is held, so a program that waited finds the template the other
        // one made.
        const bool exists =
            c.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :n"),
                     {{QStringLiteral("n"), Value::text(name)}})
                .toInteger() > 0;
        if (!exists) {
            // Built under another name and renamed last, so a database with the final name is
            // complete. A leftover of an interrupted build is dropped first.
            const QString building = name + QStringLiteral("_new");
            c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
            c.executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                                .arg(building));
            {
                ScratchSettings scratch;
                TestServer::pointAt(scratch.settings, building);
                // Closed before the rename, which PostgreSQL refuses while a session is connected
                // to the database.
                ServerDatabase::open(scratch.settings, true)->close();
            }
            c.executeNative(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        }
    } catch (...) {
        // The lock belongs to the session and the maintenance connection stays open, so without
        // this a failure would keep other programs waiting.
        c.executeNative(QStringLiteral("SELECT pg_advisory_unlock(4766827)"));
        throw;
    }
    c.executeNative(QStringLiteral("SELECT pg_advisory_unlock(4766827)"));
    made = true;
}

}  // namespace

bool TestServer::selected() {
    return qEnvironmentVariable("MORVEN_TEST_ENGINE")
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

bool TestServer::available() {
    return !serverLine().isEmpty();
}

void TestServer::pointAt(Settings& settings, const QString& name) {
    const QString line = serverLine();
    settings.setValue(QStringLiteral("Database/Engine"), QStringLiteral("postgresql"));
    settings.setValue(QStringLiteral("Database/Host"), keyword(line, QStringLiteral("host")));
    settings.setValue(QStringLiteral("Database/Port"), keyword(line, QStringLiteral("port")));
    settings.setValue(QStringLiteral("Database/User"), keyword(line, QStringLiteral("user")));
    settings.setValue(QStringLiteral("Database/Name"), name);
}

QString TestServer::createDatabase(Settings& settings) {
    ensureTemplate();
    static std::atomic<int> counter = 0;
    // The process id keeps programs running at once apart, the counter the databases of one
    // program: process 4242 gets morven_t4242_1, then morven_t4242_2.
    const QString name =
        QStringLiteral("morven_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    maintenance().executeNative(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName()));
    pointAt(settings, name);
    return name;
}

QString TestServer::createEmptyDatabase(Settings& settings) {
    static std::atomic<int> counter = 0;
    const QString name =
        QStringLiteral("morven_e%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    maintenance().executeNative(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    pointAt(settings, name);
    return name;
}

// Only UPDATE fires the trigger; inserts and deletes go through. In SQLite a Temp trigger ends
// with its connection, while on the server function and trigger belong to the database and act on
// every session.
void refuseUpdates(Connection& connection, const QString& table, std::int64_t cod) {
    const QString name = QStringLiteral("refuse_%1_%2").arg(table).arg(cod);
    if (!TestServer::selected()) {
        connection.executeNative(
            QStringLiteral("Create Temp Trigger %1 Before Update On %2 When new.Cod = %3 Begin "
                           "Select Raise(Abort, 'recusado'); End")
                .arg(name, table)
                .arg(cod));
        return;
    }
    connection.executeNative(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                                            "AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$")
                                 .arg(name));
    connection.executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW "
                                            "WHEN (new.Cod = %3) EXECUTE FUNCTION %1()")
                                 .arg(name, table)
                                 .arg(cod));
}

void TestServer::dropDatabase(const QString& name) {
    // FORCE ends sessions still connected, which would otherwise make the drop fail.
    maintenance().executeNative(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

}  // namespace morven::test
