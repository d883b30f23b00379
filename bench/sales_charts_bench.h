#pragma once

#include <QString>

namespace morven::bench {

// The three charts of the sales summary's "Gráficos" tab on the shop of the
// folder, over the last whole year: each one's figures read and its chart
// built and painted, kChartRuns times. Prints chart_ms_<name>_median and
// chart_ms_<name>_p95 (wall clock) and chart_cpu_ms_<name>_median (processor
// time) for meses, produtos and recebimentos, and the same for the whole tab
// shown from the summary (aba). Nothing is written.
void measureSalesCharts(const QString& dir);

}  // namespace morven::bench
