#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "value.h"

namespace morven {

class Connection;
class Statement;

// New values for some columns of many rows of a catalog table, each row found
// by its key: written in as few statements as the engine allows (one per row
// on the file, hundreds of rows per round trip on the server). Rows are
// written as they are added and by finish(), inside the caller's transaction;
// each key is given once. A failure throws DataError.
class KeyedUpdate {
  public:
    KeyedUpdate(Connection& connection, QString table, QString key, QStringList columns);
    ~KeyedUpdate();
    KeyedUpdate(const KeyedUpdate&) = delete;
    KeyedUpdate& operator=(const KeyedUpdate&) = delete;

    // The values in the order of the columns.
    void add(std::int64_t key, std::vector<Value> values);
    // Writes the rows still waiting.
    void finish();
    // Rows the statements found and changed.
    int rowsChanged() const { return changed_; }

  private:
    void write(std::size_t first, int rows);
    Statement& statementFor(int rows);

    Connection& connection_;
    QString table_;
    QString key_;
    QStringList columns_;
    int batch_ = 1;
    std::vector<std::pair<std::int64_t, std::vector<Value>>> pending_;
    // Prepared statements by the number of rows they write.
    std::vector<std::pair<int, std::unique_ptr<Statement>>> statements_;
    int changed_ = 0;
};

}  // namespace morven
