#pragma once

#include <QByteArray>
#include <QString>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace morven {

class DataError;

// The engine's text of the last failure on a handle.
QString engineText(sqlite3* db);
// The error of a failed engine call: the plain damage message when the
// engine found the file damaged, the given message otherwise.
[[noreturn]] void throwEngineError(int code, const QString& message, const QString& text);

// The prepared statements of one open connection, kept for the next run of
// the same text (a dataset writes its rows with a few texts over and over).
// Dropped with the connection: a statement that outlives it finalizes itself.
class StatementCache {
  public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3_stmt* take(const QByteArray& sql);  // null when none is kept
    void keep(const QByteArray& sql, sqlite3_stmt* st);

  private:
    static constexpr std::size_t kCapacity = 64;
    std::list<std::pair<QByteArray, sqlite3_stmt*>> kept_;  // most recently used first
};

class SqliteStatement : public Statement {
  public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* st, QString sql,
                    std::weak_ptr<StatementCache> cache = {});
    ~SqliteStatement() override;

    QStringList parameterNames() const override;
    void bind(const QString& name, const Value& value) override;
    void bindAt(int position, const Value& value) override;
    bool step() override;
    void reset() override;

    int columnCount() const override;
    QString columnName(int i) const override;
    QString columnTable(int i) const override;
    QString columnOrigin(int i) const override;
    CellKind cellKind(int i) const override;
    std::int64_t cellInt(int i) const override;
    double cellReal(int i) const override;
    std::string_view cellText(int i) const override;
    int rowsChanged() const override { return changes_; }

  protected:
    sqlite3* db_;

  private:
    // The engine names the columns: "UNIQUE constraint failed: Produtos.Cod".
    static DataError duplicateError(const QString& text);

    sqlite3_stmt* st_;
    QString sql_;
    std::weak_ptr<StatementCache> cache_;
    std::vector<QString> names_;
    bool running_ = false;
    int changesBefore_ = 0;
    int changes_ = 0;
};

// An insert that yields the key of its new row, as one row of one cell.
class SqliteInsert : public SqliteStatement {
  public:
    using SqliteStatement::SqliteStatement;

    bool step() override;
    void reset() override;
    int columnCount() const override { return 1; }
    QString columnName(int) const override { return QString(); }
    QString columnTable(int) const override { return QString(); }
    QString columnOrigin(int) const override { return QString(); }
    CellKind cellKind(int) const override { return CellKind::Integer; }
    std::int64_t cellInt(int) const override { return key_; }
    double cellReal(int) const override { return static_cast<double>(key_); }
    std::string_view cellText(int) const override { return {}; }

  private:
    bool inserted_ = false;
    std::int64_t key_ = 0;
};

}  // namespace morven
