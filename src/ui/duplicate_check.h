#pragma once

#include <QString>
#include <QStringList>

namespace morven {

class Query;

// The duplicate-name check of the registers: the check query is pointed at
// the other rows ("Where Cod <> code" when the row already has a code, else
// "Where Cod > 0"; or every row when excludeOwnRow is false), run, and
// searched for a row whose Nome equals the typed name (the database's text
// comparison). The query is left open; the caller closes it after posting.
bool hasDuplicateName(Query& check, const QString& code, const QString& name,
                      bool excludeOwnRow = true);

// The check query of a register table: its other rows by name.
QStringList nameCheckLines(const QString& table);

}  // namespace morven
