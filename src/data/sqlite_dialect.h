#pragma once

#include "dialect.h"

namespace morven {

// The shop's SQL and schema for the embedded engine (SQLite, the core of
// SQLCipher):
//  - date-times are TEXT 'yyyy-mm-dd hh:mm:ss', so that comparing texts
//    compares moments; flags are 1 and 0;
//  - money is INTEGER in 1/10000 units; texts take the shop's collation PTBR;
//  - integer ranges and text lengths are CHECK constraints;
//  - a transaction takes the write lock when it begins, so that a second copy
//    of the program waits for it instead of failing half-way.
class SqliteDialect : public Dialect {
  public:
    QString createTableSql(const TableDef& table) const override;
    QString createIndexSql(const IndexDef& index) const override;
    QString beginSql() const override;
    QString sameValueSql(const QString& column, FieldType type,
                         const QString& holder) const override;

  protected:
    QString momentLiteral(const QDateTime& moment) const override;
    QString flagLiteral(bool value) const override;
    QString quotedName(const QString& name) const override;
};

}  // namespace morven
