#pragma once

#include <QStringList>

namespace morven {
class Settings;
}

namespace morven::bench {

// Opens every registered screen in the main window, as the user does: its
// menu or tool bar entry is triggered (the registry opens the few screens no
// entry opens), and the time runs until the child window has painted once.
// Prints for each screen, in milliseconds: "screen_open_ms_<Class>", the best
// of kRuns openings by the clock; "screen_open_cpu_ms_<Class>", the best
// processor time of the program's thread for an opening (a busy machine does
// not inflate it); "screen_first_open_ms_<Class>", the first opening in the
// process, which also reads the database pages and the shared lists; and
// "screen_rss_mb_<Class>", the resident memory of the process, in MiB, with
// the screen open. Only the listed classes when the list is not empty. Needs a
// QApplication; offscreen is enough.
void measureScreens(Settings& settings, const QStringList& only = {});

}  // namespace morven::bench
