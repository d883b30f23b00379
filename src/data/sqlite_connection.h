#pragma once

#include <cstdint>
#include <memory>

#include "connection.h"
#include "sqlite_dialect.h"

struct sqlite3;
struct sqlite3_stmt;

namespace morven {

class StatementCache;

// The connection to the encrypted database file (SQLCipher).
class SqliteConnection : public Connection {
  public:
    SqliteConnection() = default;
    ~SqliteConnection() override;

    void open(const ConnectionParams& params) override;
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    QString path() const override { return path_; }
    const Dialect& dialect() const override { return dialect_; }

    int schemaVersion() override;
    void setSchemaVersion(int version) override;
    QStringList tableNames() override;
    void setBulkLoading(bool on) override;

    // True for the engine's result codes of a damaged file: a malformed
    // page, or a page that does not decrypt once the file was opened.
    static bool isDamage(int engineCode);
    // The user's text for a result code of the disk under the file (full,
    // failing, turned read-only); empty for any other code.
    static QString diskFaultText(int engineCode);

    // Registers the shop's text collation ("PTBR") and LIKE on a raw handle.
    static void registerTextFunctions(sqlite3* db);
    sqlite3* handle() const { return db_; }

  protected:
    std::unique_ptr<Statement> prepareEngine(const QString& sql) override;
    std::unique_ptr<Statement> prepareEngineInsert(const QString& table,
                                                   const QStringList& columns) override;
    // The other copies read the change log table, noticing that the file
    // changed through the engine's data version.
    void publishChanges(const std::vector<Change>& changes) override;
    void startWatching() override;
    std::vector<Change> outsideChanges(bool& everything) override;

  private:
    // Takes the opened handle of the file: its place, its statements' cache.
    void adopt(sqlite3* db, const QString& path);
    bool hasChangeLog();
    // The engine would go on writing to a file removed or replaced under it,
    // where nothing is kept: a transaction is refused while the name does
    // not lead to the file opened.
    void checkFileInPlace() const;
    sqlite3* handleOrThrow() const;
    sqlite3_stmt* compile(const QString& sql);  // one statement, checked

    sqlite3* db_ = nullptr;
    QString path_;
    // Device and inode of the file opened.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    SqliteDialect dialect_;
    std::shared_ptr<StatementCache> cache_;  // while open
    std::int64_t savedCacheSize_ = 0;        // while loading many rows
    // This connection's mark on the change log rows it writes.
    std::int64_t origin_ = 0;
    bool changeLog_ = false;        // the file has the change log table
    std::int64_t lastChange_ = 0;   // last change log row looked at
    std::int64_t dataVersion_ = 0;  // the engine's data version then
};

}  // namespace morven
