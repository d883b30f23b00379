#pragma once

#include <QColor>

namespace morven {

// The warning colour of the sales screens (a sale below its minimum price),
// and its lighter form over a selected line.
inline const QColor kWarningColor{0xc0, 0x39, 0x2b};
inline const QColor kWarningOnHighlight{0xff, 0xc9, 0x8b};

}  // namespace morven
