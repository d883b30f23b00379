#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "connection.h"
#include "pg_dialect.h"

struct pg_conn;
struct pg_result;

namespace morven {

// A statement the server keeps prepared on this connection, with the
// description of its parameters and result columns.
struct PgColumn {
    QString name;           // as the statement writes it
    QString table;          // the catalog's names of the column's origin; empty for
    QString origin;         // an expression
    unsigned int type = 0;  // the server's type
};
struct PgPrepared {
    QByteArray name;
    QStringList parameters;  // in the order of $1, $2, ...
    std::vector<PgColumn> columns;
};

// The connection to the shop's database on a PostgreSQL server (libpq).
// Its "path" is the server's connection line (serverConnection()); the
// file's password and key derivation do not apply.
// Every statement passes through serverSql(). Each outermost transaction
// takes the shop's write lock as it begins, as the file's BEGIN IMMEDIATE
// does: what one workstation reads to decide (the next seal number, the
// open cash rows) cannot change under it before it commits.
// A lost connection fails the statement with a plain message; the next
// statement connects again.
class PgConnection : public Connection {
  public:
    PgConnection() = default;
    ~PgConnection() override;

    void open(const ConnectionParams& params) override;
    void close() override;
    bool isOpen() const override { return open_; }
    QString path() const override { return server_; }
    const Dialect& dialect() const override { return dialect_; }

    int schemaVersion() override;
    void setSchemaVersion(int version) override;
    QStringList tableNames() override;
    void setBulkLoading(bool) override {}
    int outsideSocket() const override;

    // Runs a command of the engine's own SQL without parameters (several
    // may be given, as in a schema script).
    void runScript(const QString& sql);

    // Text of a lost connection.
    static QString lostText();

    // ---- used by the statements -------------------------------------------
    pg_conn* handle();  // connects again when the connection was lost
    // Turns a failed result into a DataError (result is freed by the caller).
    [[noreturn]] void fail(pg_result* result, const QString& sql);
    // Table and column names of the catalog for a result column's origin.
    std::pair<QString, QString> origin(unsigned int tableOid, int column);
    // The statement prepared on the server for this text (prepared now when
    // it is not yet, or no longer after a new connection).
    std::shared_ptr<const PgPrepared> prepared(const QString& sql);

  protected:
    std::unique_ptr<Statement> prepareEngine(const QString& sql) override;
    std::unique_ptr<Statement> prepareEngineInsert(const QString& table,
                                                   const QStringList& columns) override;
    // The other copies listen for the server's notifications; each carries
    // one change ("Pedido:12"), delivered when the transaction commits.
    void publishChanges(const std::vector<Change>& changes) override;
    void startWatching() override;
    std::vector<Change> outsideChanges(bool& everything) override;

  private:
    void connect();

    pg_conn* conn_ = nullptr;
    QString server_;
    bool open_ = false;
    bool lost_ = false;
    bool listening_ = false;
    // Notifications may have been sent while the connection was lost.
    bool missed_ = false;
    PgDialect dialect_;
    int nextName_ = 0;
    std::map<QByteArray, std::shared_ptr<const PgPrepared>> prepared_;
    QHash<unsigned int, std::pair<QString, QHash<int, QString>>> origins_;
};

}  // namespace morven
