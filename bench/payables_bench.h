#pragma once

#include <QString>

namespace morven::bench {

// On a copy of the shop in dir that it makes itself in a temporary folder:
// writing a bill of 72 installments and settling one installment (time and
// commits of each), and each payables query over the last full year.
void measurePayables(const QString& dir);

}  // namespace morven::bench
