/*
 * Runs compiled statements: binds values, steps through rows, reads cells and turns the engine's
 * failures into DataError. The usual order is bind, step until it returns false, then reset before
 * binding again. A statement owns its handle while in use; its destructor gives the handle back to
 * the connection's StatementCache, or finalizes it when the connection has closed and the cache is
 * gone. SqliteInsert builds on the same steps to report the new row's key.
 */
#include "sqlite_statement.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "data_error.h"
#include "sqlite_connection.h"

namespace morven {

QString engineText(sqlite3* db) {
    // Copied at once, since the engine's message may be overwritten by the next call on the
    // handle.
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Damage comes first, then a fault of the disk, then the caller's own message; the engine's text
// goes along in each case. It throws on every path, which step() relies on at its end.
void throwEngineError(int code, const QString& message, const QString& text) {
    if (SqliteConnection::isDamage(code)) throw DataError::damaged(text);
    const QString disk = SqliteConnection::diskFaultText(code);
    throw DataError(disk.isEmpty() ? message : disk, text);
}

// ---- cache -----------------------------------------------------------------

StatementCache::~StatementCache() {
    // A statement left unfinalized would keep the closed connection's handle, and with it the
    // file, open.
    for (auto& [sql, st] : kept_) sqlite3_finalize(st);
}

// Hands the statement over to the caller by taking it off the list. The SQL must match byte for
// byte; one more space makes it another entry.
sqlite3_stmt* StatementCache::take(const QByteArray& sql) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->first != sql) continue;
        sqlite3_stmt* st = it->second;
        kept_.erase(it);
        return st;
    }
    return nullptr;
}

void StatementCache::keep(const QByteArray& sql, sqlite3_stmt* st) {
    // Without the reset, a query left half read would go on holding its read lock while it sits in
    // the cache.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    kept_.emplace_front(sql, st);
    // New entries go to the front and used ones leave the list, so the back holds the one unused
    // longest.
    if (kept_.size() > kCapacity) {
        sqlite3_finalize(kept_.back().second);
        kept_.pop_back();
    }
}

// ---- statement ---------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* st, QString sql,
                                 std::weak_ptr<StatementCache> cache)
    : db_(db), st_(st), sql_(std::move(sql)), cache_(std::move(cache)) {}

SqliteStatement::~SqliteStatement() {
    if (auto cache = cache_.lock())
        cache->keep(sql_.toUtf8(), st_);
    else
        sqlite3_finalize(st_);
}

QStringList SqliteStatement::parameterNames() const {
    QStringList names;
    int n = sqlite3_bind_parameter_count(st_);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(st_, i);
        // Drops the leading mark, so ":P" becomes "P". A nameless "?" is skipped, so a place in
        // this list need not be the binding position.
        if (name) names << QString::fromUtf8(name + 1);
    }
    return names;
}

void SqliteStatement::bind(const QString& name, const Value& value) {
    // Parameter names are read once; exact matches first, then without
    // regard to case.
    if (names_.empty()) {
        int n = sqlite3_bind_parameter_count(st_);
        // Nameless parameters keep an empty entry here, so that index i always stands for
        // parameter i + 1. A name used twice in the SQL is one parameter and is bound once.
        names_.resize(static_cast<size_t>(n));
        for (int i = 1; i <= n; ++i) {
            const char* pn = sqlite3_bind_parameter_name(st_, i);
            if (pn) names_[static_cast<size_t>(i - 1)] = QString::fromUtf8(pn + 1);
        }
    }
    // 0 means not found, as the engine counts parameters from 1. With :valor and :Valor in one
    // statement, "Valor" finds the second by its exact match; "VALOR" finds the first.
    int idx = 0;
    for (size_t i = 0; i < names_.size() && !idx; ++i)
        if (names_[i] == name) idx = static_cast<int>(i) + 1;
    for (size_t i = 0; i < names_.size() && !idx; ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) idx = static_cast<int>(i) + 1;
    if (!idx) throw DataError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name), sql_);
    bindAt(idx - 1, value);
}

// Positions count from 0 here. Binding is possible before the first step or after reset(); in
// between, the engine answers SQLITE_MISUSE, which ends in the error below.
void SqliteStatement::bindAt(int position, const Value& value) {
    const int idx = position + 1;
    if (position < 0 || idx > sqlite3_bind_parameter_count(st_))
        throw DataError(QStringLiteral("Parâmetro %1 não encontrado.").arg(idx), sql_);
    int rc = SQLITE_OK;
    switch (value.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(st_, idx);
            break;
        case Value::Kind::Integer:
        case Value::Kind::Money:
        case Value::Kind::Boolean:
            rc = sqlite3_bind_int64(st_, idx, value.rawInt());
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(st_, idx, value.rawReal());
            break;
        case Value::Kind::DateTime:
        case Value::Kind::Text: {
            // The bytes die with this block, so SQLITE_TRANSIENT makes the engine take its own
            // copy.
            QByteArray utf8 = value.toText().toUtf8();
            rc = sqlite3_bind_text(st_, idx, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) throw DataError(QStringLiteral("Parâmetro inválido."), engineText(db_));
}

bool SqliteStatement::step() {
    if (!running_) {
        // Taken at the first step of a run only. If the total was 120 and is 123 at the end,
        // changes_ is 3, counting rows changed by triggers too.
        changesBefore_ = sqlite3_total_changes(db_);
        running_ = true;
    }
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    running_ = false;
    if (rc == SQLITE_DONE) {
        // A query reports 0, even if other statements changed rows on this connection between its
        // steps.
        changes_ = sqlite3_stmt_readonly(st_) ? 0 : sqlite3_total_changes(db_) - changesBefore_;
        return false;
    }
    // sqlite3_step may give only the primary code, 19 for any broken constraint; the extended one
    // tells a unique index, 2067, from a CHECK or NOT NULL.
    const int code = sqlite3_extended_errcode(db_);
    QString text = engineText(db_);
    sqlite3_reset(st_);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw duplicateError(text);
    throwEngineError(code, QStringLiteral("O banco de dados recusou a operação."), text);
}

void SqliteStatement::reset() {
    running_ = false;
    sqlite3_reset(st_);
    // Clears the values too: a parameter not bound again is NULL in the next run.
    sqlite3_clear_bindings(st_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(st_);
}

QString SqliteStatement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

QString SqliteStatement::columnTable(int i) const {
    // Null for a column that is an expression, such as count(*), and then an empty name is
    // returned.
    const char* t = sqlite3_column_table_name(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::columnOrigin(int i) const {
    const char* t = sqlite3_column_origin_name(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

Statement::CellKind SqliteStatement::cellKind(int i) const {
    // Ask for the kind before reading the text: once the engine has converted a number to text,
    // the type it reports is undefined. Blobs count as text here.
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return CellKind::Integer;
        case SQLITE_FLOAT:
            return CellKind::Real;
        case SQLITE_NULL:
            return CellKind::Null;
        default:
            return CellKind::Text;
    }
}

std::int64_t SqliteStatement::cellInt(int i) const {
    return sqlite3_column_int64(st_, i);
}

double SqliteStatement::cellReal(int i) const {
    return sqlite3_column_double(st_, i);
}

std::string_view SqliteStatement::cellText(int i) const {
    // The text call comes first, as it may convert the cell and change the byte count. The view
    // holds only until the next step, reset or conversion of this cell, so callers must copy what
    // they keep.
    const unsigned char* p = sqlite3_column_text(st_, i);
    int n = sqlite3_column_bytes(st_, i);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
             : std::string_view();
}

DataError SqliteStatement::duplicateError(const QString& text) {
    QString table;
    QStringList columns;
    // From "UNIQUE constraint failed: Item.Code, Item.Year" come table Item and columns Code and
    // Year. A part without a dot is skipped, and with no colon, -1 + 1 starts the search at the
    // beginning of the text.
    const int colon = text.indexOf(QLatin1Char(':'));
    for (const QString& part : text.mid(colon + 1).split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot < 0) continue;
        table = name.left(dot);
        columns << name.mid(dot + 1);
    }
    return DataError::duplicate(QStringLiteral("O valor do campo '%1' já consta em outro registro.")
                                    .arg(columns.join(QStringLiteral("', '"))),
                                text, table, columns);
}

// ---- insert --------------------------------------------------------------------

bool SqliteInsert::step() {
    // One insertion gives one true, as if the key were a row read; a further call returns false
    // and inserts nothing.
    if (inserted_) return false;
    while (SqliteStatement::step()) {
    }
    // Read at once, because the next insert on this connection replaces it. In a table with an
    // AutoInc column this is that column's value.
    key_ = sqlite3_last_insert_rowid(db_);
    inserted_ = true;
    return true;
}

void SqliteInsert::reset() {
    // Without this the next step() would return false and the next row would not be inserted.
    inserted_ = false;
    SqliteStatement::reset();
}

}  // namespace morven
