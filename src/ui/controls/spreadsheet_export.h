#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "field_def.h"
#include "value.h"

namespace morven {

class GridModel;

// A cell as its grid shows it, written as a spreadsheet in Brazil reads it
// back: numbers with a decimal comma and no grouping; money, and a number
// with a display format, with the decimals the grid shows (",0.00": 47,12,
// not 47,115), rounded as it rounds, without the currency sign; dates as
// dd/mm/aaaa, with the time only when the grid shows one; yes/no and text as
// shown; a text that starts as a formula would ("=", "+", "-", "@", a tab or
// a carriage return) gets a leading apostrophe, so that it stays text.
QString spreadsheetCell(const FieldDef& def, const Value& value);

// The rows of a grid as CSV for LibreOffice Calc and Excel in Brazil: a title
// line, then one line per row in the grid's order, with the given columns in
// the given order; fields separated by ";" and quoted when they hold a ";",
// a quote or a line break; lines ended by CR LF.
QString spreadsheetText(const GridModel& model, const QList<int>& columns);

// The file name an export suggests: the screen's caption and the day, as in
// "Caixa Consulta 2027-01-03.csv" for "Caixa: Consulta"; characters a file
// system refuses become spaces, and an empty caption gives "Planilha".
QString spreadsheetFileName(const QString& caption, const QDate& day);

// Writes the text as UTF-8 with a byte-order mark, into a file readable by
// its owner only; false when the file could not be written (nothing is left
// half-written).
bool writeSpreadsheet(const QString& path, const QString& text);

}  // namespace morven
