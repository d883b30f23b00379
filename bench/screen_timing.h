#pragma once

#include <QStringList>

namespace morven {
class Settings;
}

namespace morven::bench {

// Opens every registered screen in the main window, as the user does: its
// menu or tool bar entry is triggered (the registry opens the few screens no
// entry opens), and the time runs until the child window has painted once.
// Prints "screen_open_ms_<Class> N", the best of kRuns openings, and
// "screen_rss_mb_<Class> N", the resident memory of the process with the
// screen open. Only the listed classes when the list is not empty. Needs a
// QApplication; offscreen is enough.
void measureScreens(Settings& settings, const QStringList& only = {});

}  // namespace morven::bench
