#pragma once

#include <QString>

namespace morven {

// What the database server (PostgreSQL) needs beyond the dialect's
// translation of a statement, on the engine's SQL:
//  - "X Like :P [Escape 'c']" becomes ILIKE under the deterministic
//    collation ptbr_like (the server matches patterns only under one), case
//    -insensitive and accent-keeping as in the file, with no escape
//    character unless the statement names one;
//  - every item of an ORDER BY places its nulls as the file does: first
//    when ascending, last when descending.
// Texts and quoted names pass unchanged.
QString serverSql(const QString& sql);

}  // namespace morven
