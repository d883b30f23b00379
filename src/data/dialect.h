#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "catalog.h"

namespace morven {

// What one database engine makes of the shop's SQL and of the schema: every
// connection has one. The screens write their SQL in the dialect of the
// desktop database the shop started on; translate() turns it into the
// engine's:
//  - date literals #m/d/yyyy# or #mm/dd/yyyy# (optionally with a time) become
//    the engine's literal of that moment;
//  - True and False become the engine's flag literals;
//  - "double-quoted" texts become 'single-quoted' ones;
//  - [bracketed] names become the engine's quoted names;
//  - the unnamed expressions of the outer select list are named Expr1000,
//    Expr1001, ... in their order;
//  - named parameters (:Name) pass unchanged.
// A malformed date literal or an unterminated text is a DataError.
class Dialect {
  public:
    virtual ~Dialect() = default;

    QString translate(const QString& shopSql) const;

    // ---- schema ----------------------------------------------------------
    virtual QString createTableSql(const TableDef& table) const = 0;
    // Creates the index unless one of that name exists.
    virtual QString createIndexSql(const IndexDef& index) const = 0;
    virtual QString dropIndexSql(const QString& name) const;

    // ---- transactions ----------------------------------------------------
    // Savepoints are numbered by the depth they are taken at.
    virtual QString beginSql() const;
    QString commitSql() const { return QStringLiteral("COMMIT"); }
    QString rollbackSql() const { return QStringLiteral("ROLLBACK"); }
    QString savepointSql(int depth) const;
    QString releaseSql(int depth) const;
    QString rollbackToSql(int depth) const;

    // ---- rows ------------------------------------------------------------
    // "INSERT INTO table (a, b) VALUES (:a, :b)", parameters named after the
    // columns; no columns: a row of defaults.
    virtual QString insertSql(const QString& table, const QStringList& columns) const;
    // An update of some columns of rows rows of a catalog table, each row
    // found by its key column. Its parameters, by position: the first row's
    // values of the columns in the order given, then its key; then the next
    // row's. rows is at most keyedUpdateRows().
    virtual QString keyedUpdateSql(const QString& table, const QString& key,
                                   const QStringList& columns, int rows) const;
    // How many rows one keyed update writes at most: one on the file, where a
    // statement costs no round trip; many on the server.
    virtual int keyedUpdateRows() const { return 1; }
    // A condition that holds when a column still holds the value a field of
    // this type read from it, given in the parameter :holder in its stored
    // form (null included).
    virtual QString sameValueSql(const QString& column, FieldType type,
                                 const QString& holder) const = 0;

  protected:
    virtual QString momentLiteral(const QDateTime& moment) const = 0;
    virtual QString flagLiteral(bool value) const = 0;
    virtual QString quotedName(const QString& name) const = 0;
};

}  // namespace morven
