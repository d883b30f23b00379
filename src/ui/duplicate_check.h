#pragma once

#include <QString>
#include <QStringList>

namespace morven {

class Connection;
class DBEdit;
class Query;
class RecordEditor;

// The duplicate-name check of the registers: the check query is pointed at
// the other rows ("Where Cod <> code" when the row already has a code, else
// "Where Cod > 0"; or every row when excludeOwnRow is false), run, and
// searched for a row whose Nome equals the typed name (the database's text
// comparison).
bool hasDuplicateName(Query& check, const QString& code, const QString& name,
                      bool excludeOwnRow = true);

// The check query of a register table: its other rows by name.
QStringList nameCheckLines(const QString& table);

// The duplicate-name rule of a small register.
struct NameCheck {
    QStringList lines;  // the check query; empty: no duplicate check
    QString message;    // shown for a duplicate
    bool excludeOwnRow = true;
};

// Adds the rule to the checks of a register's save: the code box (may be
// null) and the name box give the code and the typed name; a duplicate is
// refused with the rule's message and the focus goes to the name box.
void addNameCheck(RecordEditor& editor, Connection& connection, const NameCheck& rule,
                  DBEdit* codeBox, DBEdit* nameBox);

}  // namespace morven
