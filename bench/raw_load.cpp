/*
 * Reads the cash book from the encrypted database file through SQLCipher's C interface, as a
 * baseline without the data layer. The constructor opens the file, sets the key and its parameters
 * and forces a first read; loadCashBook then steps one statement and copies its rows into plain
 * structs. Engine errors become std::runtime_error.
 */
#include "raw_load.h"

// Must stand before the include: the header declares sqlite3_key only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <map>
#include <stdexcept>

#include "settings.h"
#include "sqlite_connection.h"

namespace morven::bench {

namespace {

// The engine's message is copied into the exception, so it stays valid after the handle is closed.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "?"));
}

void exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql.c_str());
}

// Column indexes of a statement by name, found once before stepping.
class Columns {
  public:
    explicit Columns(sqlite3_stmt* st) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) index_[sqlite3_column_name(st, i)] = i;
    }
    // Matches the exact spelling, capitals included, and throws on an unknown name.
    int operator[](const std::string& name) const {
        auto it = index_.find(name);
        if (it == index_.end()) throw std::runtime_error("no column " + name);
        return it->second;
    }

  private:
    std::map<std::string, int> index_;
};

std::string text(sqlite3_stmt* st, int column) {
    // The text is fetched before its length: sqlite3_column_text may convert the value, and the
    // byte count must be that of the converted text. Null becomes an empty string.
    const unsigned char* p = sqlite3_column_text(st, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
             : std::string();
}

std::int32_t int32(sqlite3_stmt* st, int column) {
    return sqlite3_column_int(st, column);
}
std::int64_t int64(sqlite3_stmt* st, int column) {
    return sqlite3_column_int64(st, column);
}

}  // namespace

RawDatabase::RawDatabase(const Settings& settings) {
    const QByteArray path = settings.databasePath().toUtf8();
    // Without the create flag a missing file is an error, not a new empty database. A failed open
    // can still leave a handle, which has to be closed here because the destructor will not run.
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    // sqlite3_key only hands over the password; a wrong one shows up at the first read, in the
    // last exec below.
    const QByteArray key = settings.databasePassword().toUtf8();
    if (sqlite3_key(db_, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        fail(db_, "sqlite3_key");
    SqliteConnection::registerTextFunctions(db_);
    // Page size and iteration count must be set after the key and before the first read, since
    // they decide how the key is derived and how pages are decrypted.
    exec(db_, "PRAGMA cipher_page_size = " + std::to_string(settings.cipherPageSize()));
    exec(db_, "PRAGMA kdf_iter = " + std::to_string(settings.kdfIterations()));
    // The first read derives the key.
    exec(db_, "SELECT count(*) FROM sqlite_master");
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(db_);
}

std::vector<RawCashRow> RawDatabase::loadCashBook() const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT * FROM Caixa ORDER BY Cod", -1, &st, nullptr) != SQLITE_OK)
        fail(db_, "prepare");
    const Columns c(st);
    const int cod = c["Cod"], data = c["Data"], doc = c["Doc"], historico = c["Historico"],
              obs = c["Obs"], conta1 = c["Conta1"], conta2 = c["Conta2"], conta3 = c["Conta3"],
              formaPagto = c["CdFormaPagto"], tipo = c["CdTipo"], credito = c["Credito"],
              debito = c["Debito"], saldo = c["Saldo"], ok = c["Ok"];
    std::vector<RawCashRow> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        RawCashRow& r = rows.emplace_back();
        r.cod = int32(st, cod);
        r.data = text(st, data);
        r.doc = text(st, doc);
        r.historico = text(st, historico);
        r.obs = text(st, obs);
        r.conta1 = int32(st, conta1);
        r.conta2 = int32(st, conta2);
        r.conta3 = int32(st, conta3);
        r.formaPagto = int32(st, formaPagto);
        r.tipo = int32(st, tipo);
        // Money is taken as the stored integer, with no scaling.
        r.credito = int64(st, credito);
        r.debito = int64(st, debito);
        r.saldo = int64(st, saldo);
        r.ok = int32(st, ok);
    }
    // Finalized before rc is checked, so the statement is released when stepping failed as well.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(db_, "step");
    return rows;
}

}  // namespace morven::bench
