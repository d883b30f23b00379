#pragma once

#include <QList>
#include <QString>

#include "field_def.h"
#include "value.h"

namespace morven {

class GridModel;

// A cell as a spreadsheet in Brazil reads it back: numbers with a decimal
// comma and no grouping, money without the currency sign, dates as
// dd/mm/aaaa (with the time when there is one), yes/no and text as shown;
// a text that starts as a formula would ("=", "+", "-", "@", a tab or a
// carriage return) gets a leading apostrophe, so that it stays text.
QString spreadsheetCell(const FieldDef& def, const Value& value);

// The rows of a grid as CSV for LibreOffice Calc and Excel in Brazil: a title
// line, then one line per row in the grid's order, with the given columns in
// the given order; fields separated by ";" and quoted when they hold a ";",
// a quote or a line break; lines ended by CR LF.
QString spreadsheetText(const GridModel& model, const QList<int>& columns);

// Writes the text as UTF-8 with a byte-order mark, into a file readable by
// its owner only; false when the file could not be written (nothing is left
// half-written).
bool writeSpreadsheet(const QString& path, const QString& text);

}  // namespace morven
