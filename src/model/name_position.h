#pragma once

#include <QString>

namespace morven {

class Dataset;

// Moves a list, without filtering it, to the first row in its current order
// whose text field sorts at or after the given text, comparing as the
// database compares text (case-insensitive, accented letters next to their
// base letter). When every row sorts before the text, the list goes to its
// last row, the nearest one. An empty text, an empty list or a list whose row is
// being edited leaves it where it is. Returns true when the list moved to a row.
bool positionAtOrAfter(Dataset& list, const QString& field, const QString& text);

}  // namespace morven
