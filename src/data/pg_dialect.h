#pragma once

#include "dialect.h"

namespace morven {

// The shop's SQL and schema for the database server (PostgreSQL):
//  - date-times are TIMESTAMP(0); flags are INTEGER 1 and 0, as in the
//    embedded file, so that every statement reads them the same way;
//  - money is BIGINT in 1/10000 units; auto-numbers are identity columns,
//    so that the server gives every workstation its own numbers;
//  - texts take the collation "ptbr" (pt-BR order, case-insensitive,
//    accents kept); LIKE and the place of nulls in an order are the
//    connection's (serverSql);
//  - integer ranges and text lengths are CHECK constraints.
class PgDialect : public Dialect {
  public:
    QString createTableSql(const TableDef& table) const override;
    QString createIndexSql(const IndexDef& index) const override;
    QString beginSql() const override;
    QString insertSql(const QString& table, const QStringList& columns) const override;
    QString sameValueSql(const QString& column, FieldType type,
                         const QString& holder) const override;
    QString keyedUpdateSql(const QString& table, const QString& key, const QStringList& columns,
                           int rows) const override;
    int keyedUpdateRows() const override { return 512; }

    // What a server database needs before the tables: the collations.
    static QStringList prerequisitesSql();
    // The identity of a table's key continues after the highest key stored
    // or given out (after a row was stored with a key of its own).
    static QString restartKeySql(const TableDef& table);

  protected:
    QString momentLiteral(const QDateTime& moment) const override;
    QString flagLiteral(bool value) const override;
    QString quotedName(const QString& name) const override;
};

}  // namespace morven
