#include "database.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "backup_engine.h"
#include "data_error.h"
#include "dates.h"
#include "file_steps.h"
#include "schema.h"
#include "server_database.h"
#include "server_settings.h"
#include "settings.h"
#include "sqlite_connection.h"

namespace morven {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void requireFolder(const Settings& settings) {
    QFileInfo dir(settings.dataDir());
    if (!dir.exists() || !dir.isDir())
        throw DataError(
            QStringLiteral("A pasta de dados não existe: %1").arg(native(settings.dataDir())));
}

// Settings that exist but cannot be read would read as having no password.
void requireReadableSettings(const Settings& settings) {
    if (!isReadableFile(settings.filePath()))
        throw DataError(
            QStringLiteral("Não foi possível ler as configurações da instalação em %1. A senha do "
                           "banco de dados está nelas: sem elas o banco de dados não abre. Confira "
                           "o arquivo e suas permissões e abra o programa de novo.")
                .arg(native(settings.filePath())));
}

// A folder writable by its group is still its owner's alone when the group
// is the owner's own (a user private group, with no other member).
bool ownersOwnGroup(const struct stat& folder) {
    const passwd* owner = ::getpwuid(folder.st_uid);
    if (!owner || owner->pw_gid != folder.st_gid) return false;
    const group* own = ::getgrgid(folder.st_gid);
    if (!own) return false;
    for (char** member = own->gr_mem; member && *member; ++member)
        if (std::strcmp(*member, owner->pw_name) != 0) return false;
    return true;
}

// The names in the data folder the program opens or writes: the database
// and the temporary files of a creation, a repair and a restore, each with
// the engine's side files, and the settings with their lock.
QStringList programFiles(const QString& dir) {
    const QString database = QDir(dir).filePath(Settings::databaseFileName());
    QStringList files;
    for (const QString& base :
         {database, database + QStringLiteral(".criando"), BackupEngine::repairFileName(database),
          database + QStringLiteral(".restaurando")})
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            files << base + QLatin1String(suffix);
    const QString settings = QDir(dir).filePath(Settings::fileName());
    files << settings << settings + QStringLiteral(".lck");
    return files;
}

// The steps of a creation under the temporary name, whose file the caller
// holds locked; the caller renames it into place once they all succeeded.
void build(Settings& settings, LockedFile& file, const QString& temporary,
           const Database::Fill& fill) {
    // A stopped creation's file is emptied rather than removed, so that its
    // name marks the creation as unfinished until the database is in place;
    // the database gets its first byte once the file is owner-only.
    removeDatabaseCompanions(temporary);
    file.empty();
    settings.ensureDatabasePassword();

    ConnectionParams params = settings.connectionParams(true);
    params.path = temporary;
    SqliteConnection connection;
    connection.open(params);
    // A file that is not in place yet needs neither a log on disk nor a sync
    // at every commit: a creation that stops leaves it unused. It is made
    // durable once, whole, before it takes the database's name.
    connection.executeNative(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    connection.executeNative(QStringLiteral("PRAGMA synchronous = OFF"));
    Schema::create(connection, Dates::today());
    if (fill) fill(connection);
    connection.close();
    if (QFile::exists(temporary + QStringLiteral("-wal")))
        throw DataError(QStringLiteral("Não foi possível concluir a gravação do banco de dados %1.")
                            .arg(native(temporary)));
    file.sync();
}

}  // namespace

void Database::createFolder(const QString& dir) {
    const QString absolute = QDir(dir).absolutePath();
    if (QFileInfo(absolute).isDir()) return;
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    if (::mkdir(QFile::encodeName(absolute).constData(), S_IRWXU) != 0 && errno != EEXIST)
        throw DataError(
            QStringLiteral("Não foi possível criar a pasta de dados %1.").arg(native(absolute)),
            fileFaultText(errno));
    // Whatever the process's file mode mask.
    ::chmod(QFile::encodeName(absolute).constData(), S_IRWXU);
}

void Database::requireSafeFolder(const QString& dir) {
    const QString absolute = QDir(dir).absolutePath();
    struct stat folder {};
    if (::stat(QFile::encodeName(absolute).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return;
    if ((folder.st_mode & S_IWOTH) || ((folder.st_mode & S_IWGRP) && !ownersOwnGroup(folder)))
        throw DataError(
            QStringLiteral("A pasta de dados %1 pode ser gravada por outros usuários deste "
                           "computador: qualquer um deles poderia trocar os arquivos da loja. "
                           "Deixe-a só para o seu usuário (no terminal: chmod 700 \"%1\") e "
                           "abra o programa de novo.")
                .arg(native(absolute)));
    for (const QString& file : programFiles(absolute)) requireNoLink(file);
}

QString Database::creationPath(const Settings& settings) {
    return settings.databasePath() + QStringLiteral(".criando");
}

Database::State Database::state(const Settings& settings) {
    // The server's database is made by its administrator; its tables by
    // opening it (ServerDatabase).
    if (usesServer(settings)) return State::Present;
    if (QFile::exists(settings.databasePath())) return State::Present;
    if (QFile::exists(creationPath(settings))) return State::CreationInterrupted;
    if (!settings.databasePassword().isEmpty()) return State::Missing;
    return State::NeverCreated;
}

void Database::create(Settings& settings, const Fill& fill) {
    requireSafeFolder(settings.dataDir());
    if (usesServer(settings)) {
        auto connection = ServerDatabase::connect(settings);
        if (!connection->tableNames().isEmpty())
            throw DataError(QStringLiteral("O banco de dados do servidor já existe: %1")
                                .arg(serverDescription(settings)));
        ServerDatabase::createSchema(*connection);
        if (fill) fill(*connection);
        return;
    }
    requireFolder(settings);
    requireReadableSettings(settings);
    if (QFile::exists(settings.databasePath()))
        throw DataError(
            QStringLiteral("O banco de dados já existe: %1").arg(native(settings.databasePath())));
    if (!QFileInfo(settings.dataDir()).isWritable())
        throw DataError(QStringLiteral("A pasta de dados não permite gravação: %1")
                            .arg(native(settings.dataDir())));
    const QString temporary = creationPath(settings);
    // Another copy of the program creating the database keeps this one out.
    LockedFile file(temporary);
    try {
        build(settings, file, temporary, fill);
        renameIntoPlace(temporary, settings.databasePath());
    } catch (...) {
        // A half-made database is not left behind.
        try {
            removeDatabaseFiles(temporary);
        } catch (const DataError&) {
            // The next creation removes it.
        }
        throw;
    }
}

std::unique_ptr<Connection> Database::open(Settings& settings, bool createWhenMissing) {
    requireSafeFolder(settings.dataDir());
    if (usesServer(settings)) return ServerDatabase::open(settings, createWhenMissing);
    requireFolder(settings);
    requireReadableSettings(settings);
    bool exists = QFile::exists(settings.databasePath());
    if (!exists && !createWhenMissing)
        throw DataError(QStringLiteral("O banco de dados não foi encontrado: %1")
                            .arg(native(settings.databasePath())));
    if (!exists) {
        create(settings);
    } else {
        // What a stopped creation left beside a database in place; one that
        // cannot be removed now is tried again at the next start.
        try {
            removeDatabaseFiles(creationPath(settings));
        } catch (const DataError&) {
        }
    }
    if (settings.databasePassword().isEmpty())
        throw DataError(QStringLiteral("A senha do banco de dados não está nas configurações (%1).")
                            .arg(native(settings.filePath())));

    // An empty file would be taken by the engine as a new database and
    // written to: it is refused untouched.
    if (QFileInfo(settings.databasePath()).size() == 0)
        throw DataError(QStringLiteral("O arquivo %1 não é um banco de dados deste programa.")
                            .arg(native(settings.databasePath())));
    auto connection = std::make_unique<SqliteConnection>();
    connection->open(settings.connectionParams(false));
    if (!Schema::isCreated(*connection))
        throw DataError(QStringLiteral("O arquivo %1 não contém as tabelas deste programa.")
                            .arg(native(settings.databasePath())));
    // The database of an older version of the program is brought up to this one.
    Schema::upgrade(*connection);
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
