#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "value.h"

namespace morven {

struct ConnectionParams {
    QString path;      // database file
    QString password;  // database password
    int kdfIterations = 256000;
    int cipherPageSize = 4096;
    bool create = false;    // create the file when missing
    bool readOnly = false;  // read only: nothing is written to the file
};

using Params = std::vector<std::pair<QString, Value>>;

// One prepared statement. Rows are read cell by cell in the engine's own
// storage classes; typing them is the dataset's work. A failure of the
// engine throws DataError (kind Duplicate when a unique index refused a row).
class Statement {
  public:
    enum class CellKind { Null, Integer, Real, Text };

    virtual ~Statement() = default;
    virtual QStringList parameterNames() const = 0;
    virtual void bind(const QString& name, const Value& value) = 0;  // throws on unknown name
    // Binds the parameter at this position of parameterNames(): for statements
    // with many parameters, where finding each by name would cost.
    virtual void bindAt(int position, const Value& value) = 0;  // throws when out of range
    virtual bool step() = 0;                                    // false at the end
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual QString columnTable(
        int i) const = 0;  // table a column comes from; empty for an expression
    virtual QString columnOrigin(int i) const = 0;  // that table's column name

    virtual CellKind cellKind(int i) const = 0;
    virtual std::int64_t cellInt(int i) const = 0;
    virtual double cellReal(int i) const = 0;
    virtual std::string_view cellText(int i) const = 0;  // UTF-8, valid until the next step

    // Rows inserted, changed or deleted by the last run of a statement that
    // writes; 0 for one that reads.
    virtual int rowsChanged() const = 0;
};

class Dialect;

// The one way to the database. Statements are given in the shop's SQL dialect
// and translated by the connection's dialect before they reach the engine;
// everything else that differs between engines is behind this interface.
class Connection {
  public:
    virtual ~Connection() = default;

    virtual void open(const ConnectionParams& params) = 0;  // throws DataError
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString path() const = 0;
    virtual const Dialect& dialect() const = 0;

    std::unique_ptr<Statement> prepare(const QString& sql);                    // shop dialect
    virtual std::unique_ptr<Statement> prepareNative(const QString& sql) = 0;  // engine dialect
    // An insert of these columns of a catalog table, with parameters named
    // after them; each run yields one row whose only cell is the new key.
    virtual std::unique_ptr<Statement> prepareInsert(const QString& table,
                                                     const QStringList& columns) = 0;

    // Runs one statement (shop dialect) and returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    int executeNative(const QString& sql, const Params& params = {});
    // First cell of the first row, or null.
    Value scalar(const QString& sql, const Params& params = {});
    // Inserts a row (column name → value) into a catalog table; returns its key.
    std::int64_t insert(const QString& table, const Params& values);

    // The schema's version stored in the database (0 when never set).
    virtual int schemaVersion() = 0;
    virtual void setSchemaVersion(int version) = 0;
    // Names of the tables of the database.
    virtual QStringList tableNames() = 0;
    // A load of many rows asks the engine for more memory while it lasts.
    virtual void setBulkLoading(bool on) = 0;

    // Transactions nest: the outermost begins and commits; inner ones are
    // savepoints. Prefer the scoped Transaction class.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // Outermost transactions committed on this connection since it was made
    // (what the benchmarks count to show that a command is one transaction).
    std::uint64_t commitCount() const { return commits_; }
    // Runs fn after the outermost commit (at once when no transaction is open);
    // dropped when the transaction rolls back.
    void afterCommit(std::function<void()> fn);

  protected:
    void resetTransactions();

  private:
    int depth_ = 0;
    std::uint64_t commits_ = 0;
    bool failed_ = false;
    std::vector<std::function<void()>> pending_;
};

}  // namespace morven
