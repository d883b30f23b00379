#pragma once

#include "connection.h"

struct sqlite3;

namespace morven {

// The connection to the encrypted database file (SQLCipher).
class SqliteConnection : public Connection {
  public:
    SqliteConnection() = default;
    ~SqliteConnection() override;

    void open(const ConnectionParams& params) override;
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    QString path() const override { return path_; }

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    std::unique_ptr<Statement> prepareNative(const QString& sql) override;
    std::int64_t lastInsertId() const override;
    int changes() const override;

    // True for the engine's result codes of a damaged file: a malformed
    // page, or a page that does not decrypt once the file was opened.
    static bool isDamage(int engineCode);

    // Registers the shop's text collation ("PTBR") and LIKE on a raw handle.
    static void registerTextFunctions(sqlite3* db);
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
    QString path_;
};

}  // namespace morven
