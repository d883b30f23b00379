#include "backup_engine.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data_error.h"
#include "file_steps.h"
#include "restore_check.h"
#include "schema.h"
#include "settings.h"
#include "sqlite_connection.h"

namespace morven {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kIntegrityLinesShown = 8;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// One database file opened with the installation's key, closed on scope exit.
class KeyedFile {
  public:
    // shown: the name the messages give the file.
    KeyedFile(const QString& path, const QString& shown, const QByteArray& key, int kdfIterations,
              int pageSize) {
        // A file that cannot be used is not kept open (a destructor does not
        // run after its constructor threw).
        try {
            open(path, shown, key, kdfIterations, pageSize);
        } catch (...) {
            if (db_) sqlite3_close_v2(db_);
            throw;
        }
    }
    ~KeyedFile() {
        if (db_) sqlite3_close_v2(db_);
    }
    KeyedFile(const KeyedFile&) = delete;
    KeyedFile& operator=(const KeyedFile&) = delete;

    void open(const QString& path, const QString& shown, const QByteArray& key, int kdfIterations,
              int pageSize) {
        if (!QFileInfo(path).isFile())
            throw DataError(QStringLiteral("O arquivo não foi encontrado: %1").arg(native(shown)));
        QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(native(shown)));
        if (sqlite3_key(db_, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
            fail(QStringLiteral("Não foi possível aplicar a senha ao arquivo %1.")
                     .arg(native(shown)));
        SqliteConnection::registerTextFunctions(db_);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        run(QStringLiteral("PRAGMA cipher_page_size = %1").arg(pageSize), {});
        run(QStringLiteral("PRAGMA kdf_iter = %1").arg(kdfIterations), {});
        // The first read proves the key, unless the disk refused it.
        if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            if (!SqliteConnection::diskFaultText(sqlite3_errcode(db_)).isEmpty())
                fail(QStringLiteral("Não foi possível ler o arquivo %1.").arg(native(shown)));
            fail(QStringLiteral("O arquivo %1 não abre com a senha do banco de dados desta "
                                "instalação: não é um banco de dados deste programa, ou foi feito "
                                "com outra senha.")
                     .arg(native(shown)));
        }
    }
    // Damage found in this file is the shop's database damaged (the file
    // copied from, not one checked before it is put in place).
    void reportDamageAsTheDatabases() { damageIsTheDatabases_ = true; }

    // A failure of the disk (full, failing, read-only) is told after the
    // message.
    [[noreturn]] void fail(const QString& message) {
        QString engine = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        if (damageIsTheDatabases_ && db_ && isDamage(sqlite3_errcode(db_), engine))
            throw DataError::damaged(engine);
        const QString disk =
            db_ ? SqliteConnection::diskFaultText(sqlite3_errcode(db_)) : QString();
        throw DataError(disk.isEmpty() ? message : message + QStringLiteral("\n") + disk, engine);
    }

    // Runs one statement to its end with text parameters bound by name and
    // returns the given column (the first) of every row.
    QStringList run(const QString& sql,
                    const std::vector<std::pair<const char*, QByteArray>>& params,
                    const QString& failure = QStringLiteral("O banco de dados recusou a operação."),
                    int column = 0) {
        QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &st,
                               nullptr) != SQLITE_OK)
            fail(failure);
        for (const auto& [name, value] : params) {
            int index = sqlite3_bind_parameter_index(st, name);
            if (index == 0 ||
                sqlite3_bind_text(st, index, value.constData(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                sqlite3_finalize(st);
                fail(failure);
            }
        }
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* cell = sqlite3_column_text(st, column);
            rows << (cell ? QString::fromUtf8(reinterpret_cast<const char*>(cell)) : QString());
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail(failure);
        return rows;
    }

    bool hasProgramTables() {
        QStringList n =
            run(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                               "AND name IN ('Morven', 'LoginAcesso')"),
                {});
        return n.value(0) == QLatin1String("2");
    }

    // Its version, tables with their columns, and what else it holds.
    StoredSchema storedSchema(const QString& failure) {
        StoredSchema stored;
        stored.version = run(QStringLiteral("PRAGMA user_version"), {}, failure).value(0).toInt();
        const QStringList tables =
            run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "substr(name, 1, 7) <> 'sqlite_'"),
                {}, failure);
        for (const QString& table : tables) {
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            QStringList columns =
                run(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), {}, failure, 1);
            for (QString& c : columns) c = c.toLower();
            stored.tables[table.toLower()] = columns;
        }
        stored.foreignObjects =
            run(QStringLiteral("SELECT CASE type WHEN 'trigger' THEN 'gatilho ' ELSE 'visão ' "
                               "END || name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                               "ORDER BY name"),
                {}, failure);
        return stored;
    }

  private:
    // The export runs statements of its own and hands their failure on as a
    // plain error: its text tells the damage then.
    static bool isDamage(int code, const QString& text) {
        return SqliteConnection::isDamage(code) ||
               text == QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)) ||
               text == QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB));
    }

    sqlite3* db_ = nullptr;
    bool damageIsTheDatabases_ = false;
};

void removeFileSet(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// A durable copy of a file under a new name; a failure is told as what.
void copyAs(const QString& from, const QString& to, const QString& what) {
    try {
        copyFile(from, to);
    } catch (const DataError& e) {
        throw DataError(what, e.engineText().isEmpty() ? e.message() : e.engineText());
    }
}

// A database file that still has its write-ahead log or rollback journal is
// open in another program (or was not closed properly): it is not replaced.
void requireClosed(const QString& database) {
    if (QFile::exists(database + QStringLiteral("-wal")) ||
        QFile::exists(database + QStringLiteral("-journal")))
        throw DataError(QStringLiteral("O banco de dados %1 está aberto em outro programa. Feche "
                                       "os outros programas que o usam e tente novamente.")
                            .arg(native(database)));
}

void requireFolder(const QString& file) {
    QFileInfo dir(QFileInfo(file).absolutePath());
    if (!dir.isDir())
        throw DataError(
            QStringLiteral("A pasta não existe: %1").arg(native(dir.absoluteFilePath())));
    if (!dir.isWritable())
        throw DataError(
            QStringLiteral("A pasta não permite gravação: %1").arg(native(dir.absoluteFilePath())));
}

// The path itself when no file has it, otherwise the first free "name_N.ext".
QString unusedName(const QString& path) {
    if (!QFile::exists(path)) return path;
    QFileInfo info(path);
    QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int n = 2;; ++n) {
        QString candidate =
            QDir(info.absolutePath())
                .filePath(
                    QStringLiteral("%1_%2%3").arg(info.completeBaseName()).arg(n).arg(suffix));
        if (!QFile::exists(candidate)) return candidate;
    }
}

bool sameFile(const QString& a, const QString& b) {
    QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Puts from in place of to in one step (an existing to is replaced).
void replaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec)
        throw DataError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(native(to)),
                        QString::fromLocal8Bit(ec.message().c_str()));
    // A memory index left by an earlier user of the name is not the new file's.
    QFile::remove(to + QStringLiteral("-shm"));
}

}  // namespace

BackupEngine::BackupEngine(const Settings& settings)
    : BackupEngine(settings.databasePassword(), settings.kdfIterations(),
                   settings.cipherPageSize()) {}

BackupEngine::BackupEngine(QString password, int kdfIterations, int cipherPageSize)
    : password_(std::move(password)),
      kdfIterations_(kdfIterations),
      cipherPageSize_(cipherPageSize) {}

QString BackupEngine::repairFileName(const QString& database) {
    QFileInfo info(database);
    QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    return QDir(info.absolutePath())
        .filePath(info.completeBaseName() + QStringLiteral("2") + suffix);
}

QString BackupEngine::safetyCopyName(const QString& database, const QDateTime& now) {
    QFileInfo info(database);
    QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    return QDir(info.absolutePath())
        .filePath(info.completeBaseName() + QStringLiteral("_antes_da_restauracao_") +
                  now.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + suffix);
}

void BackupEngine::exportTo(const QString& source, const QString& target) const {
    // A copy without a key would be written in plain text.
    if (password_.isEmpty())
        throw DataError(QStringLiteral("A senha do banco de dados não está nas configurações."));
    const QByteArray key = password_.toUtf8();
    KeyedFile db(source, source, key, kdfIterations_, cipherPageSize_);
    db.reportDamageAsTheDatabases();
    if (!db.hasProgramTables())
        throw DataError(QStringLiteral("O arquivo %1 não é um banco de dados deste programa.")
                            .arg(native(source)));
    const QString failure = QStringLiteral("Não foi possível copiar o banco de dados.");
    // The engine opens attached files as it opened the source: without
    // creating them. The empty file is made here, readable by its owner only.
    createOwnerOnlyFile(target);
    const QByteArray path = QFile::encodeName(QFileInfo(target).absoluteFilePath());
    db.run(QStringLiteral("ATTACH DATABASE :path AS b KEY :key"), {{":path", path}, {":key", key}},
           failure);
    db.run(QStringLiteral("PRAGMA b.cipher_page_size = %1").arg(cipherPageSize_), {}, failure);
    db.run(QStringLiteral("PRAGMA b.kdf_iter = %1").arg(kdfIterations_), {}, failure);
    db.run(QStringLiteral("SELECT sqlcipher_export('b')"), {}, failure);
    const QString version =
        db.run(QStringLiteral("PRAGMA main.user_version"), {}, failure).value(0);
    db.run(QStringLiteral("PRAGMA b.user_version = %1").arg(version.toLongLong()), {}, failure);
    db.run(QStringLiteral("DETACH DATABASE b"), {}, failure);
}

void BackupEngine::check(const QString& file) const {
    checkAs(file, file);
}

void BackupEngine::checkAs(const QString& file, const QString& shown) const {
    const QByteArray key = password_.toUtf8();
    KeyedFile db(file, shown, key, kdfIterations_, cipherPageSize_);
    const QString damaged =
        QStringLiteral("O arquivo %1 está danificado: não passou na verificação de integridade.")
            .arg(native(shown));
    QStringList result = db.run(QStringLiteral("PRAGMA integrity_check"), {}, damaged);
    if (result != QStringList{QStringLiteral("ok")})
        throw DataError(damaged, result.mid(0, kIntegrityLinesShown).join(QLatin1Char('\n')));
    if (!db.hasProgramTables())
        throw DataError(QStringLiteral("O arquivo %1 não contém as tabelas deste programa.")
                            .arg(native(shown)));
}

void BackupEngine::checkRestorable(const QString& file, const QString& shown) const {
    const QByteArray key = password_.toUtf8();
    const QString failure =
        QStringLiteral("Não foi possível ler as tabelas do arquivo %1.").arg(native(shown));
    StoredSchema stored =
        KeyedFile(file, shown, key, kdfIterations_, cipherPageSize_).storedSchema(failure);
    requireRestorable(stored, shown);
    if (stored.version < Schema::kVersion) {
        // The copy gets what an older version lacks, as the database does
        // when the program opens it.
        ConnectionParams params;
        params.path = file;
        params.password = password_;
        params.kdfIterations = kdfIterations_;
        params.cipherPageSize = cipherPageSize_;
        SqliteConnection copy;
        copy.open(params);
        Schema::upgrade(copy);
        copy.close();
        stored = KeyedFile(file, shown, key, kdfIterations_, cipherPageSize_).storedSchema(failure);
    }
    requireComplete(stored, shown);
}

void BackupEngine::backup(const QString& source, const QString& target) const {
    requireFolder(target);
    if (sameFile(source, target))
        throw DataError(QStringLiteral("O backup não pode ser gravado sobre o próprio arquivo de "
                                       "origem: %1")
                            .arg(native(target)));
    const QString temp = target + QStringLiteral(".parcial");
    removeFileSet(temp);
    try {
        exportTo(source, temp);
        checkAs(temp, target);
        replaceFile(temp, target);
    } catch (...) {
        removeFileSet(temp);
        throw;
    }
}

void BackupEngine::repair(const QString& database) const {
    if (!QFileInfo(database).isFile())
        throw DataError(
            QStringLiteral("O banco de dados não foi encontrado: %1").arg(native(database)));
    requireFolder(database);
    const QString temp = repairFileName(database);
    removeFileSet(temp);
    try {
        exportTo(database, temp);
        requireClosed(database);
        checkAs(temp, database);
        replaceFile(temp, database);
    } catch (...) {
        removeFileSet(temp);
        throw;
    }
}

QString BackupEngine::restore(const QString& source, const QString& target,
                              const QDateTime& now) const {
    if (source.isEmpty())
        throw DataError(QStringLiteral("Escolha o arquivo de backup que será restaurado."));
    if (!QFileInfo(source).isFile())
        throw DataError(
            QStringLiteral("O arquivo de backup não foi encontrado: %1").arg(native(source)));
    requireFolder(target);
    if (sameFile(source, target))
        throw DataError(QStringLiteral("O arquivo de backup é o próprio banco de dados: %1")
                            .arg(native(target)));
    requireClosed(target);
    const QString temp = target + QStringLiteral(".restaurando");
    QString safety;
    removeFileSet(temp);
    try {
        copyAs(source, temp, QStringLiteral("Não foi possível copiar o arquivo de backup."));
        checkAs(temp, source);
        checkRestorable(temp, source);
        if (QFile::exists(target)) {
            safety = unusedName(safetyCopyName(target, now));
            copyAs(target, safety,
                   QStringLiteral("Não foi possível guardar a cópia de segurança do banco de "
                                  "dados atual."));
        }
        replaceFile(temp, target);
    } catch (...) {
        removeFileSet(temp);
        if (!safety.isEmpty()) QFile::remove(safety);
        throw;
    }
    return safety;
}

}  // namespace morven
