/*
 * Opens the encrypted database file, compiles the statements run on it and tells this copy of the
 * program what other copies changed. open() works on a local handle and hands it to adopt() only
 * once the password, the contents and the settings have passed, so a failed open leaves the
 * connection closed. Statements go through compile(), which first asks the cache shared with the
 * statement objects. For changes, publishChanges() adds rows to a log table, startWatching() notes
 * the current position, and outsideChanges() reads on from there when the engine's data version
 * has moved.
 */
#include "sqlite_connection.h"

// Has to come before the include: the header declares sqlite3_key only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <vector>

#include "data_error.h"
#include "sqlite_statement.h"
#include "text_compare.h"

namespace morven {

namespace {

constexpr int kBusyTimeoutMs = 30000;
constexpr int kBulkCacheKiB = 262144;          // 256 MiB of page cache for a large load
// With the last row numbered 5000, rows up to 3000 are deleted and 3001 to 5000 stay.
constexpr std::int64_t kChangeLogRows = 2000;  // change log rows kept for the other copies

// The engine passes lengths, not terminated strings. Case is ignored, so "Ana" and "ANA" compare
// equal, also in a unique index under this collation; an accent decides only when the letters are
// all equal, which puts "cafe" before "café". Indexes on disk are sorted by this order, so a
// change to it needs them rebuilt.
int collate(void*, int la, const void* a, int lb, const void* b) {
    return compareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                       std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

// The text is asked for before its length, because the conversion to UTF-8 can change the byte
// count. The view points into the engine's value and must not outlive the call; a null gives an
// empty view.
std::string_view argText(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    int n = sqlite3_value_bytes(v);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
             : std::string_view();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Zero tells likeText that there is no escape character.
    char32_t escape = 0;
    if (argc == 3) {
        std::string_view e = argText(argv[2]);
        // The size is in bytes, so only an ASCII character is accepted: "ç" takes two bytes and is
        // refused, and so are a null and an empty text.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    // like(pattern, text[, escape])
    sqlite3_result_int(ctx, likeText(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

// A statement that fails or yields no row reads as 0, the same as a stored 0, so use this only
// where that answer will do.
std::int64_t firstInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::int64_t v = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
    close();
}

// Extended codes carry the primary one in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool SqliteConnection::isDamage(int engineCode) {
    const int primary = engineCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QString SqliteConnection::diskFaultText(int engineCode) {
    switch (engineCode & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral(
                "Não há espaço no disco para gravar o banco de dados. Libere espaço no disco e "
                "tente novamente.");
        case SQLITE_IOERR:
            return QStringLiteral(
                "O disco do banco de dados não aceitou a leitura ou a gravação (disco cheio, "
                "desconectado ou com defeito). Confira o disco e tente novamente.");
        case SQLITE_READONLY:
            return QStringLiteral(
                "O banco de dados não pode ser gravado: o arquivo ou a pasta de dados passou a ser "
                "somente leitura. Confira o disco e as permissões e tente novamente.");
        default:
            return {};
    }
}

// Functions and collations belong to a handle, not to the file, so each new handle needs this
// before it runs SQL that uses them. The engine turns X LIKE Y into a call of like(), so
// registering that name changes the operator itself; the form with three arguments serves ESCAPE.
void SqliteConnection::registerTextFunctions(sqlite3* db) {
    sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            likeFunction, nullptr, nullptr);
}

namespace {

// The folder and the file as the connection needs them: there, and writable
// unless opened to read.
void checkPlace(const QFileInfo& file, const ConnectionParams& params) {
    QFileInfo dir(file.absolutePath());
    if (!dir.exists() || !dir.isDir())
        throw DataError(QStringLiteral("A pasta do banco de dados não existe: %1")
                            .arg(QDir::toNativeSeparators(dir.absoluteFilePath())));
    if (!file.exists() && !params.create)
        throw DataError(QStringLiteral("O banco de dados não foi encontrado: %1")
                            .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
    // The folder must be writable even when the file exists, because write-ahead logging creates
    // its own files beside the database.
    if (!dir.isWritable() && !params.readOnly)
        throw DataError(QStringLiteral("A pasta do banco de dados não permite gravação: %1")
                            .arg(QDir::toNativeSeparators(dir.absoluteFilePath())));
    if (file.exists() && !file.isWritable() && !params.readOnly)
        throw DataError(QStringLiteral("O banco de dados está protegido contra gravação: %1")
                            .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
}

}  // namespace

void SqliteConnection::open(const ConnectionParams& params) {
    close();
    QFileInfo file(params.path);
    checkPlace(file, params);

    sqlite3* db = nullptr;
    // Each connection is used by one thread (the user-interface thread, or
    // the thread of a check), so the engine's per-call lock is not needed.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (params.readOnly)
        flags |= SQLITE_OPEN_READONLY;
    else
        flags |= SQLITE_OPEN_READWRITE | (params.create ? SQLITE_OPEN_CREATE : 0);
    QByteArray path = file.absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
    // The engine can return a handle even when opening fails, so it is closed here too. The error
    // text is read first, as it goes away with the handle.
    auto fail = [&](const QString& message) {
        QString text = db ? engineText(db) : QString();
        if (db) sqlite3_close(db);
        throw DataError(message, text);
    };
    if (rc != SQLITE_OK) fail(QStringLiteral("Não foi possível abrir o banco de dados."));
    auto failDamaged = [&] {
        QString text = engineText(db);
        sqlite3_close(db);
        throw DataError::damaged(text);
    };

    // The key comes before anything that reads the file. This call does not test the password; the
    // first read further down does.
    QByteArray key = params.password.toUtf8();
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        fail(QStringLiteral("Não foi possível aplicar a senha do banco de dados."));
    registerTextFunctions(db);
    auto run = [&](const QString& sql) {
        QByteArray s = sql.toUtf8();
        return sqlite3_exec(db, s.constData(), nullptr, nullptr, nullptr);
    };
    // Both settings take part in deriving the key and decrypting pages, so they go after the key
    // and before the first read. Values other than those the file was created with make that read
    // fail just as a wrong password does.
    run(QStringLiteral("PRAGMA cipher_page_size = %1").arg(params.cipherPageSize));
    run(QStringLiteral("PRAGMA kdf_iter = %1").arg(params.kdfIterations));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The first read proves the password: SQLCipher cannot tell a wrong
    // password from a file that is not a database.
    rc = run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Not isDamage(), which also counts SQLITE_NOTADB: at this point that code may only mean a
    // mistyped password. Once the read has succeeded, isDamage() can be used.
    if ((rc & 0xff) == SQLITE_CORRUPT) failDamaged();
    // Tested before the password message, so that a failing disk is not reported as a wrong
    // password.
    if (!diskFaultText(rc).isEmpty()) fail(diskFaultText(rc));
    if (rc != SQLITE_OK)
        fail(
            QStringLiteral("Senha do banco de dados incorreta, ou o arquivo não é um banco de "
                           "dados deste programa."));
    // An existing file must already hold tables before anything is written to it.
    if (!params.create) {
        // An empty file passes the read above with any password, having nothing to decrypt. It is
        // refused here, before the journal mode is written to it.
        sqlite3_stmt* st = nullptr;
        bool hasTables = false;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            hasTables = sqlite3_column_int(st, 0) > 0;
        // Finalized before fail(), because sqlite3_close refuses a handle that still has
        // statements.
        sqlite3_finalize(st);
        if (!hasTables) fail(QStringLiteral("O arquivo não é um banco de dados deste programa."));
    }
    if (!params.readOnly) {
        // Switching to WAL can write to the file, so a read-only open skips it. In this mode FULL
        // syncs the log at each commit, so that a committed transaction survives a power cut.
        rc = run(QStringLiteral("PRAGMA journal_mode = WAL"));
        if (rc == SQLITE_OK) rc = run(QStringLiteral("PRAGMA synchronous = FULL"));
        if (isDamage(rc)) failDamaged();
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Não foi possível preparar o banco de dados para gravação."));
    }
    // Lists read again are not decrypted again.
    rc = run(QStringLiteral("PRAGMA cache_size = -32768"));
    if (rc != SQLITE_OK) fail(QStringLiteral("Não foi possível preparar o banco de dados."));
    adopt(db, file.absoluteFilePath());
}

void SqliteConnection::adopt(sqlite3* db, const QString& path) {
    db_ = db;
    path_ = path;
    struct stat opened {};
    // If this fails, the inode stays 0 and checkFileInPlace() lets transactions through without
    // comparing.
    if (::stat(QFile::encodeName(path_).constData(), &opened) == 0) {
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
    }
    cache_ = std::make_shared<StatementCache>();
    // The upper bound is excluded, so the mark runs from 1 to 0x7ffffffe. It is drawn anew at each
    // open, so that outsideChanges() can tell this connection's rows from those of other copies.
    origin_ = QRandomGenerator::system()->bounded(1, 0x7fffffff);
    // What was known of a file opened earlier does not hold for this one.
    changeLog_ = false;
    resetTransactions();
}

// The cache goes first, which finalizes its idle statements while the handle is open. Statement
// objects may still be alive, so sqlite3_close_v2 is used: it lets the handle last until the final
// one is gone. path_ is kept, and a second call does nothing.
void SqliteConnection::close() {
    if (!db_) return;
    resetTransactions();
    cache_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    device_ = inode_ = 0;
}

// Compares what the name leads to now with what was opened. A backup renamed over the file gives
// the same path another inode, and the transaction is refused.
void SqliteConnection::checkFileInPlace() const {
    if (!db_ || inode_ == 0) return;
    struct stat now {};
    if (::stat(QFile::encodeName(path_).constData(), &now) == 0 && now.st_dev == device_ &&
        now.st_ino == inode_)
        return;
    throw DataError(
        QStringLiteral("O arquivo do banco de dados foi removido, movido ou substituído enquanto o "
                       "programa estava aberto: %1\nNada foi gravado. Devolva o arquivo à pasta de "
                       "dados, ou feche o programa e abra-o de novo.")
            .arg(QDir::toNativeSeparators(path_)));
}

sqlite3* SqliteConnection::handleOrThrow() const {
    if (!db_) throw DataError(QStringLiteral("O banco de dados não está aberto."));
    return db_;
}

std::unique_ptr<Statement> SqliteConnection::prepareEngine(const QString& sql) {
    // Only the dialect's exact text triggers the check, so transactions have to be begun with
    // beginSql().
    if (sql == dialect_.beginSql()) checkFileInPlace();
    return std::make_unique<SqliteStatement>(db_, compile(sql), sql, cache_);
}

sqlite3_stmt* SqliteConnection::compile(const QString& sql) {
    handleOrThrow();
    QByteArray s = sql.toUtf8();
    if (sqlite3_stmt* kept = cache_->take(s)) return kept;
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, s.constData(), static_cast<int>(s.size()), &st, &tail);
    if (rc != SQLITE_OK || !st) {
        QString text = engineText(db_);
        if (st) sqlite3_finalize(st);
        // Empty text, or a comment alone, compiles without an error but gives no statement, so the
        // engine has no message of its own for it.
        if (rc == SQLITE_OK) text = QStringLiteral("comando vazio");
        throwEngineError(rc, QStringLiteral("O banco de dados recusou o comando."),
                         text + QStringLiteral("\n") + sql);
    }
    // One statement at a time: anything after the first is refused.
    if (tail && QString::fromUtf8(tail).trimmed().remove(QLatin1Char(';')).trimmed().size()) {
        // Blanks and semicolons may follow the statement: "SELECT 1; ;" passes, while "SELECT 1;
        // DELETE FROM x" is refused, as is a comment after the semicolon.
        sqlite3_finalize(st);
        throw DataError(QStringLiteral("Só um comando por vez é aceito."), sql);
    }
    return st;
}

std::unique_ptr<Statement> SqliteConnection::prepareEngineInsert(const QString& table,
                                                                 const QStringList& columns) {
    const QString sql = dialect_.insertSql(table, columns);
    // SqliteInsert, not SqliteStatement, so that stepping yields the new row's key.
    return std::make_unique<SqliteInsert>(db_, compile(sql), sql, cache_);
}

int SqliteConnection::schemaVersion() {
    return static_cast<int>(firstInt(handleOrThrow(), "PRAGMA user_version"));
}

void SqliteConnection::setSchemaVersion(int version) {
    executeNative(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QStringList SqliteConnection::tableNames() {
    QStringList names;
    // The prefix is compared with substr because the underscore is a wildcard in LIKE.
    auto st =
        prepareNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                     "substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
    while (st->step()) {
        auto t = st->cellText(0);
        names << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    return names;
}

bool SqliteConnection::hasChangeLog() {
    // A file from before the change log gets it with its schema upgrade.
    if (!changeLog_)
        changeLog_ = firstInt(handleOrThrow(),
                              "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                              "name = 'Mudancas'") > 0;
    return changeLog_;
}

// The pruning at the end counts back from the last inserted row id, so no other insert on this
// connection may come between the loop and the DELETE.
void SqliteConnection::publishChanges(const std::vector<Change>& changes) {
    if (!hasChangeLog()) return;
    auto insert = prepareEngine(QStringLiteral(
        "INSERT INTO Mudancas (Origem, Tabela, Chave) VALUES (:Origem, :Tabela, :Chave)"));
    for (const Change& c : changes) {
        // A statement that has run takes new values only after a reset.
        insert->reset();
        insert->bind(QStringLiteral("Origem"), Value::integer(origin_));
        insert->bind(QStringLiteral("Tabela"), Value::text(c.table));
        insert->bind(QStringLiteral("Chave"), Value::integer(c.key));
        while (insert->step()) {
        }
    }
    // The log keeps the last rows only: a copy that fell further behind
    // reads every list again.
    executeNative(QStringLiteral("DELETE FROM Mudancas WHERE Cod <= :Last"),
                  {{QStringLiteral("Last"),
                    Value::integer(sqlite3_last_insert_rowid(db_) - kChangeLogRows)}});
}

// The version is read before the log position. A commit landing between the two leaves the stored
// version old, and the next outsideChanges() looks again; in the opposite order that commit would
// go unnoticed until another one followed.
void SqliteConnection::startWatching() {
    dataVersion_ = firstInt(handleOrThrow(), "PRAGMA data_version");
    lastChange_ = hasChangeLog() ? firstInt(db_, "SELECT coalesce(max(Cod), 0) FROM Mudancas") : 0;
}

// The data version moves when another connection commits, not for this one's own commits. Sets
// everything to true when the rows cannot tell the whole change, but does not set it to false, so
// the caller has to clear it first.
std::vector<Change> SqliteConnection::outsideChanges(bool& everything) {
    const std::int64_t version = firstInt(handleOrThrow(), "PRAGMA data_version");
    if (version == dataVersion_) return {};
    dataVersion_ = version;
    std::vector<Change> changes;
    if (!hasChangeLog()) {
        everything = true;
        return changes;
    }
    auto read = prepareEngine(
        QStringLiteral("SELECT Cod, Origem, Tabela, Chave FROM Mudancas WHERE Cod > :Last "
                       "ORDER BY Cod"));
    read->bind(QStringLiteral("Last"), Value::integer(lastChange_));
    bool first = true;
    bool logged = false;
    while (read->step()) {
        const std::int64_t cod = read->cellInt(0);
        // The rows are numbered one after the other: a hole is rows pruned
        // before this copy read them.
        if (first && cod != lastChange_ + 1) everything = true;
        // With lastChange_ at 40, a first row of 41 follows on, while 57 means that 41 to 56 were
        // pruned. Pruning removes the lowest numbers, so only the first row is tested.
        first = false;
        lastChange_ = cod;
        // This connection's own rows move the position on but do not count as logged, as they do
        // not explain why the version moved.
        if (read->cellInt(1) == origin_) continue;
        logged = true;
        const std::string_view table = read->cellText(2);
        // Builds the notice as table, colon and key, such as "Produtos:15", for
        // parseChangeNotice(). A row that does not parse makes the caller read everything again.
        QByteArray text(table.data(), static_cast<qsizetype>(table.size()));
        text += ':' + QByteArray::number(static_cast<qlonglong>(read->cellInt(3)));
        if (std::optional<Change> c = parseChangeNotice(text))
            mergeChanges(changes, {*c});
        else
            everything = true;
    }
    // Another connection committed without writing the log (a copy of the
    // program from before it): what it changed cannot be told. (A checkpoint
    // of the log on its own also moves the version; the engine makes one as
    // part of a commit, so it is seen with that commit's rows.)
    if (!logged) everything = true;
    return changes;
}

// A saved size of 0 means no load is under way, so switching off without having switched on does
// nothing. Calls must come in pairs: a second switch-on in a row would save the enlarged size as
// the one to restore.
void SqliteConnection::setBulkLoading(bool on) {
    // The indexes on scattered values (dates) then stop spilling the same
    // pages to the log over and over.
    if (on) {
        savedCacheSize_ = firstInt(handleOrThrow(), "PRAGMA cache_size");
        // A negative cache size counts KiB instead of pages. The size set by open() reads back as
        // -32768, which is 32 MiB, and is restored with its sign.
        executeNative(QStringLiteral("PRAGMA cache_size = -%1").arg(kBulkCacheKiB));
    } else if (savedCacheSize_ != 0) {
        executeNative(QStringLiteral("PRAGMA cache_size = %1").arg(savedCacheSize_));
        savedCacheSize_ = 0;
    }
}

}  // namespace morven
