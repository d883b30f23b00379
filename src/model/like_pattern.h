#pragma once

#include <QString>

namespace morven {

// The escape character of the LIKE patterns made here; a query using them
// says "Like :Param Escape '\'".
inline constexpr char16_t kLikeEscape = u'\\';

// Text typed by the user as part of a LIKE pattern: its % and _ (and the
// escape character itself) are ordinary characters.
QString likeLiteral(const QString& text);

// Patterns for a typed text: the value contains it, begins with it, ends with it.
QString likeContains(const QString& text);
QString likeBeginsWith(const QString& text);
QString likeEndsWith(const QString& text);

}  // namespace morven
