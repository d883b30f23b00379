#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "field_def.h"
#include "value.h"

namespace morven {

// Texts of field values in the edit boxes, and the values typed into them.

// The text of a value while it is edited: text as stored, pt-BR numbers
// without grouping ("1234,5"), dates dd/MM/yyyy followed by the time when it
// is not midnight; empty for null.
QString editText(const FieldDef& def, const Value& value);

// The value typed for a field. Text fields take the text as it is (an empty
// text stays an empty text); other fields read pt-BR numbers ("1.234,56",
// "1234,56"), dd/MM/yyyy dates with an optional HH:mm[:ss] time, and an empty
// text as null. Throws DataError naming the field when the text is not valid,
// and Dates::outOfRangeText() for a date outside Dates::inRange.
Value valueFromText(const FieldDef& def, const QString& text);

// A pt-BR decimal number: the comma separates decimals and dots group
// thousands; a dot alone is a decimal point unless it groups ("12.5" but
// "1.234"), as money texts are read. Empty when not a number.
std::optional<long double> parseDecimal(const QString& text);

// A number as typed back: comma decimals, no grouping, at most maxDecimals
// decimals, trailing zeros dropped ("1234,5").
QString decimalText(long double value, int maxDecimals);

// A date "dd/MM/yyyy" and a moment "dd/MM/yyyy HH:mm[:ss]" as shop moments
// (naive wall-clock values); empty when the text is not a real date or time.
std::optional<QDate> parseDate(const QString& text);
std::optional<QDateTime> parseMoment(const QString& text);

}  // namespace morven
