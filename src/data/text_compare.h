#pragma once

#include <QString>
#include <string_view>

namespace morven {

// The shop's one text order: case-insensitive, accented letters next to their
// base letter (a < á < b), accents still telling words apart ("e" != "é").
// Works on UTF-8 so that it can run inside the engine and on dataset snapshots.
int compareText(std::string_view a, std::string_view b);
int compareText(const QString& a, const QString& b);

// LIKE with % and _ wildcards,
// case-insensitive with accents kept; an optional escape character.
bool likeText(std::string_view pattern, std::string_view text, char32_t escape = 0);
bool likeText(const QString& pattern, const QString& text);

}  // namespace morven
