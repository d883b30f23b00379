#pragma once

#include <QString>

namespace morven {

// Number display formats of the screens (pt-BR: "." groups thousands, ","
// separates decimals): ",0.00", "0000", "00000", "R$ ,0.00", ",0.00;-,0.00",
// "#0.00". A format has up to three sections (positive;negative;zero); a
// comma anywhere in the digit pattern turns on thousands grouping; zeros
// force digits, # shows them when needed; other text is copied as it is.
// Halves round away from zero, as printed numbers are read.
QString formatNumber(long double value, const QString& format);

}  // namespace morven
