#pragma once

#include <QString>

namespace morven {

// Turns the shop's SQL (the dialect the screens are written in) into SQLite:
//  - date literals #m/d/yyyy# or #mm/dd/yyyy# (optionally with a time) become
//    the storage text 'yyyy-mm-dd hh:mm:ss';
//  - True and False become 1 and 0;
//  - "double-quoted" texts become 'single-quoted' ones;
//  - the unnamed expressions of the outer select list are named Expr1000,
//    Expr1001, ... in their order;
//  - named parameters (:Name) pass unchanged.
// A malformed date literal or an unterminated text is a DataError.
class Dialect {
  public:
    static QString toSqlite(const QString& sql);
};

}  // namespace morven
