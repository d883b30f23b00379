#include "screen_timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "area_screens.h"
#include "bench_support.h"
#include "child_screen.h"
#include "dialogs.h"
#include "screen_registry.h"
#include "settings.h"
#include "shell_settings.h"
#include "startup.h"
#include "tab.h"
#include "tf_menu.h"

namespace morven::bench {

namespace {

// Nobody answers the benchmark's dialogs: every message is printed on the
// error output and every question answered No.
class SilentDialogs : public Dialogs {
  public:
    void message(QWidget*, const QString& text) override { print("mensagem", text); }
    void information(QWidget*, const QString& text) override { print("informação", text); }
    void error(QWidget*, const QString& text) override { print("erro", text); }
    bool confirm(QWidget*, const QString& text) override { return print("pergunta", text); }
    bool warning(QWidget*, const QString& text) override { return print("aviso", text); }
    bool confirmOkCancel(QWidget*, const QString& text) override { return print("pergunta", text); }
    QString openFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        print("arquivo", caption);
        return {};
    }
    QString saveFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        print("arquivo", caption);
        return {};
    }
    QString chooseFolder(QWidget*, const QString& caption, const QString&) override {
        print("pasta", caption);
        return {};
    }
    void preview(QWidget*, PageSource&) override { print("visualização", QString()); }

  private:
    static bool print(const char* kind, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
        return false;
    }
};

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

void waitForExposure(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Closes the screen and frees it, as closing the window does.
void closeScreen(ChildScreen* screen) {
    screen->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Milliseconds from the menu command until the screen has painted once; a
// negative value when it did not open or never painted.
double openOnce(TFMenu& menu, const QString& className) {
    ScreenRegistry& registry = menu.registry();
    PaintProbe probe;
    QMetaObject::Connection watch = QObject::connect(
        &registry, &ScreenRegistry::opened, &probe,
        [&probe](const QString&, ChildScreen* s) { s->installEventFilter(&probe); });
    QElapsedTimer clock;
    clock.start();
    if (QAction* entry = menu.screenAction(className))
        entry->trigger();
    else
        registry.open(className);
    if (!registry.instance(className)) return -1;
    while (!probe.painted && clock.elapsed() < 10000) QApplication::processEvents();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(watch);
    return probe.painted ? ms : -1;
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
            double best = std::numeric_limits<double>::max();
            std::size_t resident = 0;
            for (int run = 0; run < kRuns; ++run) {
                const double ms = openOnce(menu, className);
                ChildScreen* screen = menu.registry().instance(className);
                if (ms < 0) {
                    std::fprintf(stderr, "%s: a tela não abriu ou não foi pintada\n",
                                 qPrintable(className));
                    best = -1;
                    if (screen) closeScreen(screen);
                    break;
                }
                best = std::min(best, ms);
                if (run == kRuns - 1) resident = residentBytes();
                closeScreen(screen);
            }
            const std::string name = className.toStdString();
            printMilliseconds("screen_open_ms_" + name, best);
            printMegabytes("screen_rss_mb_" + name, resident);
        }
    }
    Dialogs::install(previous);
}

}  // namespace morven::bench
