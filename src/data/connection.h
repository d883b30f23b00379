#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "change_journal.h"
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

    std::unique_ptr<Statement> prepare(const QString& sql);        // shop dialect
    std::unique_ptr<Statement> prepareNative(const QString& sql);  // engine dialect
    // An insert of these columns of a catalog table, with parameters named
    // after them; each run yields one row whose only cell is the new key.
    std::unique_ptr<Statement> prepareInsert(const QString& table, const QStringList& columns);

    // Runs one statement (shop dialect) and returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    int executeNative(const QString& sql, const Params& params = {});
    // First cell of the first row, or null. A money column, or a sum, least,
    // greatest or average of one, comes as money; other cells as the engine
    // keeps them (integer, real, text).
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

    // ---- change notices ------------------------------------------------------
    // Every row a statement of this connection inserts, updates or deletes in
    // a catalog table is noted, by table (and key, when the statement names
    // one row). At the outermost commit the notes go, inside the
    // transaction, to the other copies of the program (the file's change
    // log, the server's notifications), and once it is committed, to the
    // listener. A statement that writes outside a transaction runs in one of
    // its own.
    using ChangeListener = std::function<void(const ChangeSet&)>;
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    // Grows with each delivery of changes; a dataset read at or after a
    // change set's epoch already shows it.
    std::uint64_t changeEpoch() const { return epoch_; }
    // While held (nested), committed changes wait and go to the listener as
    // one set at the last release: a dataset writing a row, or a command,
    // finishes its own work before other lists are read again.
    void holdChanges() { ++holds_; }
    void releaseChanges();
    // The dataset whose statements run now: its changes are noted as its
    // own (it shows them already). Prefer the scoped WriterScope.
    const void* writer() const { return writer_; }
    void setWriter(const void* writer) { writer_ = writer; }

    // Starts noticing the changes other copies of the program commit
    // (listening for the server's notifications; the file's change log
    // position). Nothing is noticed before.
    void watchOutside();
    bool isWatchingOutside() const { return watching_; }
    // The socket that becomes readable when another copy commits, or -1
    // when changes must be looked for (the file).
    virtual int outsideSocket() const { return -1; }
    // Looks for changes committed by other copies since the last look and
    // delivers them to the listener (or keeps them while held); true when
    // there were some. Cheap when nothing changed. Throws DataError.
    bool checkOutside();

    // Used by the statements that write.
    void noteChange(const QString& table, std::int64_t key);
    void noteRemoval(const Removal& removal) { removals_.push_back(removal); }

    // Runs inside the outermost transaction, just before its commit, with the
    // rows it deleted and what it changed: what must be written with the
    // rest (the activity log). Throws DataError to undo the whole transaction.
    using BeforeCommit = std::function<void(const std::vector<Removal>& removals,
                                            const std::vector<Change>& changes)>;
    void setBeforeCommit(BeforeCommit hook) { beforeCommit_ = std::move(hook); }

  protected:
    void resetTransactions();
    virtual std::unique_ptr<Statement> prepareEngine(const QString& sql) = 0;
    virtual std::unique_ptr<Statement> prepareEngineInsert(const QString& table,
                                                           const QStringList& columns) = 0;
    // Within the outermost transaction, just before its commit: tells the
    // other copies of the program what it changed. Throws DataError (the
    // transaction is then rolled back).
    virtual void publishChanges(const std::vector<Change>& changes) = 0;
    // Starts watching; called once by watchOutside().
    virtual void startWatching() = 0;
    // What other copies committed since the last call; `everything` when
    // it cannot be told one by one.
    virtual std::vector<Change> outsideChanges(bool& everything) = 0;

  private:
    void deliver(const std::vector<Change>& changes, bool everything, bool outside);

    int depth_ = 0;
    std::uint64_t commits_ = 0;
    bool failed_ = false;
    std::vector<std::function<void()>> pending_;

    ChangeJournal journal_;
    std::vector<Removal> removals_;
    BeforeCommit beforeCommit_;
    ChangeListener listener_;
    std::uint64_t epoch_ = 0;
    int holds_ = 0;
    const void* writer_ = nullptr;
    bool watching_ = false;
    bool delivering_ = false;
    // Committed while held, or while a delivery was running.
    std::vector<Change> waiting_;
    bool waitingEverything_ = false;
    bool waitingOutside_ = false;
    bool waitingAny_ = false;
};

// Holds the change notices of a connection for a scope.
class ChangeHold {
  public:
    explicit ChangeHold(Connection* connection) : connection_(connection) {
        if (connection_) connection_->holdChanges();
    }
    ~ChangeHold() {
        if (connection_) connection_->releaseChanges();
    }
    ChangeHold(const ChangeHold&) = delete;
    ChangeHold& operator=(const ChangeHold&) = delete;

  private:
    Connection* connection_;
};

// Marks the writer of a connection's statements for a scope.
class WriterScope {
  public:
    WriterScope(Connection& connection, const void* writer)
        : connection_(connection), previous_(connection.writer()) {
        connection_.setWriter(writer);
    }
    ~WriterScope() { connection_.setWriter(previous_); }
    WriterScope(const WriterScope&) = delete;
    WriterScope& operator=(const WriterScope&) = delete;

  private:
    Connection& connection_;
    const void* previous_;
};

}  // namespace morven
