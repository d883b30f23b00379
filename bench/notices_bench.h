#pragma once

#include <QString>

namespace morven::bench {

// What watching for the other copies' changes costs, and how soon they are
// on screen. A copy of the program (the shared data module with its change
// notices, the main window, the receipts screen open through the registry)
// runs its event loop on a copy of the shop, offscreen:
//  - for `seconds` with nothing changing, then for `seconds` while another
//    workstation (morven_notices_writer, a process of its own) concludes an
//    order a second, which the receipts screen lists: the processor time of
//    the watching process per minute, and the lists it read again;
//  - while the other workstation concludes `orders` more, a second apart
//    plus up to half a second: for each, the time from its commit to the
//    end of the first repaint of the screen's orders grid listing it
//    (median, p95, the slowest, how many took over 2 s or never came).
// Needs a QApplication.
void measureNotices(const QString& dir, int seconds, int orders);

}  // namespace morven::bench
