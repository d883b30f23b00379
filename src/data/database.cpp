#include "database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data_error.h"
#include "dates.h"
#include "schema.h"
#include "settings.h"
#include "sqlite_connection.h"

namespace morven {

std::unique_ptr<Connection> Database::open(Settings& settings, bool createWhenMissing) {
    QFileInfo dir(settings.dataDir());
    if (!dir.exists() || !dir.isDir())
        throw DataError(QStringLiteral("A pasta de dados não existe: %1")
                            .arg(QDir::toNativeSeparators(settings.dataDir())));
    const bool exists = QFile::exists(settings.databasePath());
    if (exists && settings.databasePassword().isEmpty())
        throw DataError(QStringLiteral("A senha do banco de dados não está nas configurações (%1).")
                            .arg(QDir::toNativeSeparators(settings.filePath())));
    if (!exists && !createWhenMissing)
        throw DataError(QStringLiteral("O banco de dados não foi encontrado: %1")
                            .arg(QDir::toNativeSeparators(settings.databasePath())));
    if (!exists) {
        if (!dir.isWritable())
            throw DataError(QStringLiteral("A pasta de dados não permite gravação: %1")
                                .arg(QDir::toNativeSeparators(settings.dataDir())));
        settings.ensureDatabasePassword();
    }

    // An empty file would be taken by the engine as a new database and
    // written to: it is refused untouched.
    if (exists && QFileInfo(settings.databasePath()).size() == 0)
        throw DataError(QStringLiteral("O arquivo %1 não é um banco de dados deste programa.")
                            .arg(QDir::toNativeSeparators(settings.databasePath())));
    auto connection = std::make_unique<SqliteConnection>();
    connection->open(settings.connectionParams(!exists));
    if (!exists) {
        try {
            Schema::create(*connection, Dates::today());
        } catch (...) {
            // A half-made database is not left behind.
            connection->close();
            discard(settings);
            throw;
        }
        QFile::setPermissions(settings.databasePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else if (!Schema::isCreated(*connection)) {
        throw DataError(QStringLiteral("O arquivo %1 não contém as tabelas deste programa.")
                            .arg(QDir::toNativeSeparators(settings.databasePath())));
    } else {
        Schema::upgrade(*connection);
    }
    return connection;
}

std::unique_ptr<Connection> Database::openFile(const Settings& settings, const QString& path) {
    ConnectionParams params = settings.connectionParams(false);
    params.path = path;
    auto connection = std::make_unique<SqliteConnection>();
    connection->open(params);
    return connection;
}

bool Database::exists(const Settings& settings) {
    return QFile::exists(settings.databasePath());
}

void Database::discard(const Settings& settings) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(settings.databasePath() + QLatin1String(suffix));
}

}  // namespace morven
