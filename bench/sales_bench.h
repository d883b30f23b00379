#pragma once

#include <QString>

namespace morven::bench {

// The conclusion of a 50-item order on a copy of the shop in the folder (its
// database and settings file copied to a temporary folder, so the shop itself
// never changes): a fresh open order is made before each run, untimed, then
// concluded. Prints "sales_conclusion_50_items_median_ms",
// "sales_conclusion_50_items_p95_ms" (of kConclusionRuns runs) and
// "sales_conclusion_commits" (outermost commits of one conclusion, the most
// any run made).
void measureSales(const QString& dir);

}  // namespace morven::bench
