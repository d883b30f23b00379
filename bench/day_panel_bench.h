#pragma once

#include <QString>

namespace morven::bench {

// The day's panel on the shop of the folder: every figure read for the
// shop's last day of sales (its busiest recent day), as the panel reads them
// when it opens or when one of its tables changes. Prints
// "day_panel_read_ms" (best of kRuns) and what that day holds (orders
// concluded, cash rows credited, orders waiting at the till, bills late).
// The panel's whole opening is among the screens' figures
// (screen_open_ms_TFPainelDia, for today).
void measureDayPanel(const QString& dir);

}  // namespace morven::bench
