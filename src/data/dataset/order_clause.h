#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace morven {

// The final ORDER BY of a statement, split off it.
struct OrderClause {
    QString statement;  // the statement without the clause
    QStringList columns;
    QString sortFields;  // the same order as a dataset sort text: "Nome, Cod DESC"
};

// The statement's final ORDER BY when every term is a plain column name,
// optionally followed by ASC or DESC, and nothing comes after the clause.
// Nothing for any other statement: an ORDER BY with an expression, a number,
// a qualified name or a COLLATE, one followed by LIMIT, a compound SELECT, a
// statement with comments.
std::optional<OrderClause> splitOrderClause(const QString& sql);

}  // namespace morven
