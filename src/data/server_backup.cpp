#include "server_backup.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QVersionNumber>
#include <memory>

#include "catalog.h"
#include "data_error.h"
#include "file_steps.h"
#include "pg_connection.h"
#include "restore_check.h"
#include "schema.h"
#include "server_settings.h"
#include "settings.h"

namespace morven {

namespace {

// The longest name of a database the server keeps whole.
constexpr int kMaxNameLength = 63;

QString databaseValue(const Settings& settings, const char* key) {
    return settings.value(QStringLiteral("Database/") + QLatin1String(key)).toString();
}

QString quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString escapedValue(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// A connection to another database of the same server.
std::unique_ptr<PgConnection> connectTo(const Settings& settings, const QString& database) {
    ConnectionParams params;
    params.path = serverConnection(settings) + QStringLiteral(" dbname=") + escapedValue(database);
    auto connection = std::make_unique<PgConnection>();
    connection->open(params);
    return connection;
}

// Cleaning up after a failure, whose own failure must not hide the first.
void quietly(PgConnection& connection, const QString& sql) {
    try {
        connection.executeNative(sql);
    } catch (const DataError&) {
    }
}

// What the program never creates on the server: triggers (of tables and of
// events), views, rules and functions of the database's own schemas.
const char* const kForeignObjectsSql =
    "SELECT 'gatilho ' || tgname FROM pg_trigger WHERE NOT tgisinternal "
    "UNION ALL SELECT 'gatilho ' || evtname FROM pg_event_trigger "
    "UNION ALL SELECT 'visão ' || viewname FROM pg_views "
    "WHERE schemaname NOT IN ('pg_catalog', 'information_schema') "
    "UNION ALL SELECT 'visão ' || matviewname FROM pg_matviews "
    "UNION ALL SELECT 'regra ' || rulename FROM pg_rules "
    "WHERE schemaname NOT IN ('pg_catalog', 'information_schema') "
    "UNION ALL SELECT 'função ' || p.proname FROM pg_proc p "
    "JOIN pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e') "
    "ORDER BY 1";

QStringList firstColumn(Connection& connection, const QString& sql) {
    QStringList rows;
    auto st = connection.prepareNative(sql);
    while (st->step()) {
        const auto cell = st->cellText(0);
        rows << QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    return rows;
}

// The restored database's version, tables with their columns, and what else
// it holds.
StoredSchema storedSchemaOf(Connection& connection) {
    StoredSchema stored;
    // A database without the version's table has none (asked first: the
    // server refuses a query of a table that does not exist).
    const bool versioned =
        connection
            .scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = "
                                   "'morven_schema' AND schemaname = current_schema()"))
            .toInteger() > 0;
    stored.version = versioned ? connection.schemaVersion() : 0;
    for (const QString& table : connection.tableNames()) stored.tables[table.toLower()];
    auto st = connection.prepareNative(
        QStringLiteral("SELECT lower(table_name), lower(column_name) FROM "
                       "information_schema.columns WHERE table_schema = current_schema()"));
    while (st->step()) {
        const auto table = st->cellText(0);
        const auto column = st->cellText(1);
        const QString name = QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size()));
        const auto found = stored.tables.find(name);
        if (found != stored.tables.end())
            found->second << QString::fromUtf8(column.data(),
                                               static_cast<qsizetype>(column.size()));
    }
    stored.foreignObjects = firstColumn(connection, QString::fromUtf8(kForeignObjectsSql));
    return stored;
}

QString dated(const QString& database, const char* word, const QDateTime& now) {
    return database + QLatin1Char('_') + QLatin1String(word) + QLatin1Char('_') +
           now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

}  // namespace

ServerBackup::ServerBackup(const Settings& settings) : settings_(settings) {}

QString ServerBackup::tool(const QString& name) {
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& version : found) {
        const QString path = versions.filePath(version + QStringLiteral("/bin/") + name);
        if (QFileInfo(path).isExecutable()) return path;
    }
    return QStandardPaths::findExecutable(name);
}

QString ServerBackup::restoreName(const QString& database, const QDateTime& now) {
    return dated(database, "restauro", now);
}

QString ServerBackup::keptName(const QString& database, const QDateTime& now) {
    return dated(database, "antes", now);
}

QProcessEnvironment ServerBackup::environment(const QString& database) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, const char*> keys[] = {
        {"Service", "PGSERVICE"}, {"Host", "PGHOST"},         {"Port", "PGPORT"},
        {"User", "PGUSER"},       {"Password", "PGPASSWORD"},
    };
    auto put = [&env](const char* variable, const QString& v) {
        if (v.isEmpty())
            env.remove(QLatin1String(variable));
        else
            env.insert(QLatin1String(variable), v);
    };
    for (const auto& [key, variable] : keys) put(variable, databaseValue(settings_, key));
    // The tools ask for the encryption the program's own connection does.
    put("PGSSLMODE", serverSslMode(settings_));
    env.insert(QStringLiteral("PGDATABASE"), database);
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Morven"));
    return env;
}

void ServerBackup::run(const QString& name, const QStringList& arguments, const QString& database,
                       const QString& failure) const {
    const QString program = tool(name);
    if (program.isEmpty())
        throw DataError(failure +
                        QStringLiteral(" O programa %1 não foi encontrado; instale o cliente do "
                                       "PostgreSQL (postgresql-client).")
                            .arg(name));
    QProcess process;
    process.setProcessEnvironment(environment(database));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw DataError(failure + QStringLiteral(" O programa %1 não pôde ser iniciado.").arg(name),
                        process.errorString());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw DataError(failure, output.isEmpty() ? process.errorString() : output);
}

QString ServerBackup::currentDatabase() const {
    const QString named = databaseValue(settings_, "Name");
    if (!named.isEmpty()) return named;
    ConnectionParams params;
    params.path = serverConnection(settings_);
    PgConnection connection;
    connection.open(params);
    return connection.scalar(QStringLiteral("SELECT current_database()")).toText();
}

void ServerBackup::backup(const QString& target) const {
    const QString failure = QStringLiteral("Não foi possível fazer o backup do servidor (%1).")
                                .arg(serverDescription(settings_));
    const QString partial = target + QStringLiteral(".parcial");
    QFile::remove(partial);
    // The tool writes into a file that is its owner's only from the start.
    try {
        createOwnerOnlyFile(partial);
    } catch (const DataError& e) {
        throw DataError(failure + QLatin1Char(' ') + e.message(), e.engineText());
    }
    try {
        run(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
             QStringLiteral("--file=") + partial},
            currentDatabase(), failure);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        throw DataError(QStringLiteral("O arquivo %1 não pôde ser substituído.").arg(target));
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw DataError(QStringLiteral("O backup não pôde ser gravado em %1.").arg(target));
    }
}

void ServerBackup::check(const QString& database, const QString& dump) const {
    auto connection = connectTo(settings_, database);
    StoredSchema stored = storedSchemaOf(*connection);
    requireRestorable(stored, dump);
    if (stored.version < Schema::kVersion) {
        // What an older version lacks, as the program adds it on opening.
        Schema::upgrade(*connection);
        stored = storedSchemaOf(*connection);
    }
    requireComplete(stored, dump);
    // Counting reads every row of each table.
    for (const TableDef& table : Catalog::instance().tables())
        connection->scalar(QStringLiteral("Select count(*) From %1").arg(table.name));
}

QString ServerBackup::restore(const QString& dump, const QDateTime& now) const {
    if (!QFileInfo(dump).isFile())
        throw DataError(QStringLiteral("O arquivo de backup %1 não existe.").arg(dump));
    const QString database = currentDatabase();
    const QString fresh = restoreName(database, now);
    const QString kept = keptName(database, now);
    if (fresh.size() > kMaxNameLength || kept.size() > kMaxNameLength)
        throw DataError(QStringLiteral("O nome do banco de dados %1 é longo demais para guardar "
                                       "uma cópia datada dele no servidor.")
                            .arg(database));

    auto maintenance = connectTo(settings_, QStringLiteral("postgres"));
    auto others = [&] {
        return maintenance
            ->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = :d "
                                    "AND pid <> pg_backend_pid()"),
                     {{QStringLiteral("d"), Value::text(database)}})
            .toInteger();
    };
    const auto refuseWhenConnected = [&] {
        // A session that has just ended (this program's own, closed as the
        // backup window opened) may still be leaving the server.
        qint64 n = others();
        for (int i = 0; n > 0 && i < 30; ++i) {
            QThread::msleep(100);
            n = others();
        }
        if (n > 0)
            throw DataError(
                QStringLiteral("Há %1 outra(s) conexão(ões) ao banco de dados (outras estações "
                               "com o programa aberto). Feche o programa nas outras estações e "
                               "tente de novo.")
                    .arg(n));
    };
    refuseWhenConnected();

    maintenance->executeNative(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quoted(fresh)));
    try {
        run(QStringLiteral("pg_restore"),
            {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
             QStringLiteral("--no-password"), QStringLiteral("--dbname=") + fresh,
             QStringLiteral("--"), QFileInfo(dump).absoluteFilePath()},
            fresh,
            QStringLiteral("O arquivo de backup não pôde ser restaurado (arquivo danificado "
                           "ou que não é um backup do servidor)."));
        check(fresh, dump);
        refuseWhenConnected();
        maintenance->executeNative(
            QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(database), quoted(kept)));
    } catch (...) {
        quietly(*maintenance, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(fresh)));
        throw;
    }
    try {
        maintenance->executeNative(
            QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(fresh), quoted(database)));
    } catch (...) {
        quietly(
            *maintenance,
            QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(kept), quoted(database)));
        quietly(*maintenance, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(fresh)));
        throw;
    }
    return kept;
}

}  // namespace morven
