#pragma once

#include <QString>

namespace morven::bench {

// The sales queries on the shop of the folder: the order query, the four
// listings of the sales list and the sales summary, each over the last whole
// year and over its November, run through the screens' own buttons; then the
// hidden "Lucros" of the sales summary over the whole ten years, on a copy of
// the shop made in a temporary folder (the shop itself is never written).
// Prints "name value" lines: milliseconds (best of kRuns), rows listed, and
// the commits of one "Lucros".
void measureSalesQueries(const QString& dir);

}  // namespace morven::bench
