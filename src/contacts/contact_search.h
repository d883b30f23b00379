#pragma once

#include <QString>
#include <QStringList>

#include "connection.h"

namespace morven {

// How the general search of the contact book matches a field with the text.
enum class ContactMatch {
    Contains,  // "Contenha": anywhere in the field
    Begins,    // "Primeira Letra": at its start
    Ends,      // "Última Letra": at its end
    Word,      // "Exatamente": preceded by a space, or followed by one
};

// The fields the general search may look in, as the "Campo" list offers them.
QStringList contactSearchFields();

// The condition line of the search and its parameters. The field is one of
// contactSearchFields() (any other name gives a condition that finds
// nothing); the text is only ever a parameter, and its %, _ and ! are
// ordinary characters.
struct ContactSearchCondition {
    QString line;
    Params params;
};
ContactSearchCondition contactSearchCondition(const QString& field, ContactMatch match,
                                              const QString& text);

}  // namespace morven
