#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "connection.h"

namespace morven::demo {

// An INSERT into one table prepared once and run for every row, its values
// always bound as parameters. Returns the key given to each new row.
class RowInserter {
  public:
    RowInserter(Connection& connection, const QString& table, const QStringList& columns);
    ~RowInserter();

    std::int64_t insert(const std::vector<Value>& values);

  private:
    QStringList columns_;
    std::unique_ptr<Statement> statement_;
};

// Shorthands for the values of a row.
inline Value text(const QString& s) {
    return Value::text(s);
}
inline Value text(const char* s) {
    return Value::text(QString::fromUtf8(s));
}
inline Value integer(std::int64_t v) {
    return Value::integer(v);
}
inline Value flag(bool v) {
    return Value::boolean(v);
}

}  // namespace morven::demo
