#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "value.h"

namespace morven {
class Connection;
class Statement;
}  // namespace morven

namespace morven::bench {

// One prepared INSERT of every column of a table but its auto-number, bound by
// column name; columns left unset in a row are written as null, yes/no
// columns as false (what a row that never set them reads). The table and
// its columns are the catalogue's, so that the rows go through the schema the
// program creates, with its checks.
class RowWriter {
  public:
    RowWriter(Connection& connection, const QString& tableName);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void set(const QString& column, const Value& value);
    // Writes the row and returns the key the database gave it.
    std::int64_t write();

  private:
    void unsetFlags();

    QStringList flags_;  // the yes/no columns
    std::unique_ptr<Statement> statement_;
};

}  // namespace morven::bench
