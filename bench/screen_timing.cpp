#include "screen_timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "area_screens.h"
#include "bench_support.h"
#include "child_screen.h"
#include "dialogs.h"
#include "screen_registry.h"
#include "settings.h"
#include "shell_settings.h"
#include "silent_dialogs.h"
#include "startup.h"
#include "tab.h"
#include "tf_menu.h"

namespace morven::bench {

namespace {

// Notes the first paint of a widget.
class PaintProbe : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Closes the screen and frees it, as closing the window does.
void closeScreen(ChildScreen* screen) {
    screen->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Processor time of this thread, in milliseconds: unlike the clock, it does
// not count the time other programs of a busy machine took.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Opening {
    double ms = -1;  // by the clock; negative when it did not open or never painted
    double cpuMs = -1;
};

// From the menu command until the screen has painted once.
Opening openOnce(TFMenu& menu, const QString& className) {
    ScreenRegistry& registry = menu.registry();
    PaintProbe probe;
    QMetaObject::Connection watch = QObject::connect(
        &registry, &ScreenRegistry::opened, &probe,
        [&probe](const QString&, ChildScreen* s) { s->installEventFilter(&probe); });
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    if (QAction* entry = menu.screenAction(className))
        entry->trigger();
    else
        registry.open(className);
    if (!registry.instance(className)) return {};
    while (!probe.painted && clock.elapsed() < 60000) QApplication::processEvents();
    const Opening opening{static_cast<double>(clock.nsecsElapsed()) / 1e6,
                          threadCpuMs() - cpuStart};
    QObject::disconnect(watch);
    return probe.painted ? opening : Opening{};
}

// Opens the screen kRuns times and prints its figures.
void measureScreen(TFMenu& menu, const QString& className) {
    double first = -1;
    Opening best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    std::size_t resident = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Opening opening = openOnce(menu, className);
        ChildScreen* screen = menu.registry().instance(className);
        if (opening.ms < 0) {
            std::fprintf(stderr, "%s: a tela não abriu ou não foi pintada\n",
                         qPrintable(className));
            best = Opening{};
            first = -1;
            if (screen) closeScreen(screen);
            break;
        }
        if (run == 0) first = opening.ms;
        best.ms = std::min(best.ms, opening.ms);
        best.cpuMs = std::min(best.cpuMs, opening.cpuMs);
        if (run == kRuns - 1) resident = residentBytes();
        closeScreen(screen);
    }
    const std::string name = className.toStdString();
    printMilliseconds("screen_open_ms_" + name, best.ms);
    printMilliseconds("screen_open_cpu_ms_" + name, best.cpuMs);
    printMilliseconds("screen_first_open_ms_" + name, first);
    printMegabytes("screen_rss_mb_" + name, resident);
}

}  // namespace

void measureScreens(Settings& settings, const QStringList& only) {
    initAppResources();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    SilentDialogs dialogs;
    Dialogs* previous = Dialogs::install(&dialogs);
    {
        TTab tab(settings, false);
        ShellSettings shell;
        shell.makerName = QStringLiteral("Trelvan");
        TFMenu menu(tab, shell);
        registerAreaScreens(menu.registry(), tab);
        menu.updateActions();
        menu.putBackgroundInPlace();
        menu.resize(1366, 768);
        menu.show();
        waitForExposure(menu);

        for (const QString& className : menu.registry().classNames()) {
            if (!only.isEmpty() && !only.contains(className)) continue;
            measureScreen(menu, className);
        }
    }
    Dialogs::install(previous);
}

}  // namespace morven::bench
