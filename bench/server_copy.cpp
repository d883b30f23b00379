/*
 * Makes a throwaway copy of a shop's data so that a run can write to it. ShopCopy looks at the
 * shop's settings and either copies the database files into a temporary folder or hands the work
 * to ServerShopCopy, which has the PostgreSQL server clone the database and writes the clone's
 * name into copied settings. Callers only use the folder from dir(), and destroying the object
 * removes the copy.
 */
#include "server_copy.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "data_error.h"
#include "server_settings.h"
#include "settings.h"

namespace morven::bench {

namespace {

// Runs one command on the server's maintenance database.
void runOnServer(const QString& connectionLine, const QString& sql) {
    // PQconnectdb gives an object to release even when the connection fails, so both branches
    // reach PQfinish. The error text is copied into failure first and thrown only after the
    // release.
    PGconn* conn = PQconnectdb(connectionLine.toUtf8().constData());
    QString failure;
    if (PQstatus(conn) != CONNECTION_OK) {
        failure = QString::fromUtf8(PQerrorMessage(conn));
    } else {
        PGresult* result = PQexec(conn, sql.toUtf8().constData());
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            failure = QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
    }
    PQfinish(conn);
    if (!failure.isEmpty())
        throw DataError(QStringLiteral("Servidor: %1 (%2)").arg(failure.trimmed(), sql));
}

// A database name can't be passed as a parameter, so it is quoted as an identifier: a"b becomes
// "a""b".
QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

}  // namespace

ServerShopCopy::ServerShopCopy(const QString& shopDir) {
    if (!folder_.isValid()) throw DataError(QStringLiteral("Sem pasta temporária."));
    const Settings shop(shopDir);
    const QString source = shop.value(QStringLiteral("Database/Name")).toString();
    if (source.isEmpty())
        throw DataError(
            QStringLiteral("As configurações de %1 não dão o nome do banco (Name).").arg(shopDir));
    // The last dbname of a connection line is the one that counts.
    maintenance_ = serverConnection(shop) + QStringLiteral(" dbname='postgres'");
    // The process id keeps the copies of two runs apart: loja in process 4321 gives
    // loja_bench_4321.
    name_ = QStringLiteral("%1_bench_%2").arg(source).arg(QCoreApplication::applicationPid());
    // Comes before CREATE DATABASE: a constructor that throws runs no destructor, so a failure
    // here must leave nothing on the server.
    if (!QFile::copy(QDir(shopDir).filePath(Settings::fileName()),
                     QDir(folder_.path()).filePath(Settings::fileName())))
        throw DataError(
            QStringLiteral("Não foi possível copiar as configurações de %1.").arg(shopDir));
    runOnServer(maintenance_, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                  .arg(quotedName(name_), quotedName(source)));
    Settings copy(folder_.path());
    copy.setValue(QStringLiteral("Database/Name"), name_);
}

ServerShopCopy::~ServerShopCopy() {
    // An exception leaving a destructor would end the program, so a failed drop is only printed.
    try {
        runOnServer(
            maintenance_,
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(name_)));
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullText()));
    }
}

ShopCopy::ShopCopy(const QString& shopDir) {
    if (usesServer(Settings(shopDir))) {
        server_ = std::make_unique<ServerShopCopy>(shopDir);
        return;
    }
    if (!folder_.isValid()) throw DataError(QStringLiteral("Sem pasta temporária."));
    const QString wal = Settings::databaseFileName() + QStringLiteral("-wal");
    for (const QString& name : {Settings::databaseFileName(), wal, Settings::fileName()}) {
        const QString source = QDir(shopDir).filePath(name);
        // SQLite keeps recent changes in this file, and it may be absent; the other two files must
        // exist.
        if (name == wal && !QFile::exists(source)) continue;
        if (!QFile::copy(source, QDir(folder_.path()).filePath(name)))
            throw DataError(QStringLiteral("Não foi possível copiar %1 da loja.").arg(name));
    }
}

ShopCopy::~ShopCopy() = default;

QString ShopCopy::dir() const {
    return server_ ? server_->dir() : folder_.path();
}

}  // namespace morven::bench
