#include "notices_bench.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QWindow>
#include <cstdio>
#include <string>
#include <vector>

#include "area_screens.h"
#include "bench_support.h"
#include "change_notices.h"
#include "child_screen.h"
#include "data_error.h"
#include "dataset.h"
#include "notices_watch.h"
#include "reload.h"
#include "screen_registry.h"
#include "server_copy.h"
#include "settings.h"
#include "shell_settings.h"
#include "silent_dialogs.h"
#include "startup.h"
#include "tab.h"
#include "tf_menu.h"

namespace morven::bench {

namespace {

const QString kScreen = QStringLiteral("TFCaixaReceb");
// The busy phase: one commit a second.
constexpr int kPeriodMs = 1000;
// The delay phase adds up to this to each period, so that the commits fall
// anywhere in the interval of the file's look for changes.
constexpr int kJitterMs = 500;
// Left to the event loop between phases (start-up work, the last refresh).
constexpr int kSettleMs = 2000;
// A repaint that has not come this long after the last commit is missed.
constexpr int kLateMs = 10000;
constexpr double kPromiseMs = 2000;

class InstalledDialogs {
  public:
    explicit InstalledDialogs(Dialogs* dialogs) : previous_(Dialogs::install(dialogs)) {}
    ~InstalledDialogs() { Dialogs::install(previous_); }
    InstalledDialogs(const InstalledDialogs&) = delete;
    InstalledDialogs& operator=(const InstalledDialogs&) = delete;

  private:
    Dialogs* previous_;
};

// The reads of the screen's orders list and of the shared module's lists,
// and the change sets delivered, since the last reset.
class Counters {
  public:
    Counters(TTab& tab, Dataset& orders) : screen_({&orders}), shared_(tab.sharedDatasets()) {
        QObject::connect(&tab.notices(), &ChangeNotices::changed, &screen_,
                         [this] { ++changeSets_; });
    }
    void reset() {
        screen_.reset();
        shared_.reset();
        changeSets_ = 0;
    }
    void print(const std::string& phase) const {
        printCount("notices_" + phase + "_screen_reloads",
                   static_cast<std::size_t>(screen_.count()));
        printCount("notices_" + phase + "_shared_reloads",
                   static_cast<std::size_t>(shared_.count()));
        printCount("notices_" + phase + "_change_sets", static_cast<std::size_t>(changeSets_));
    }

  private:
    ReloadCounter screen_;
    ReloadCounter shared_;
    int changeSets_ = 0;
};

// Processor time per minute of this process while its event loop runs for
// `seconds`, after start() (nothing when empty) began the phase.
double cpuPerMinute(int seconds, const std::function<void()>& start) {
    const double before = processCpuMs();
    if (start) start();
    runEventLoopFor(seconds * 1000);
    return (processCpuMs() - before) * 60.0 / seconds;
}

// The commits from `first` on and the moment each was painted.
void printDelays(const WriterProcess& writer, const GridPaintProbe& probe, std::int64_t first) {
    std::vector<double> milliseconds;
    std::size_t missed = 0, over = 0;
    double slowest = 0;
    for (const auto& [cod, committed] : writer.commits()) {
        if (cod < first) continue;
        const auto painted = probe.painted().find(cod);
        if (painted == probe.painted().end()) {
            ++missed;
            continue;
        }
        const double ms = static_cast<double>(painted->second - committed) / 1e6;
        milliseconds.push_back(ms);
        slowest = std::max(slowest, ms);
        if (ms > kPromiseMs) ++over;
    }
    printCount("notices_delay_orders", milliseconds.size());
    printMilliseconds("notices_delay_median_ms", percentile(milliseconds, 0.5));
    printMilliseconds("notices_delay_p95_ms", percentile(milliseconds, 0.95));
    printMilliseconds("notices_delay_max_ms", slowest);
    printCount("notices_delay_over_2s", over);
    printCount("notices_delay_missed", missed);
}

// Processor time of one read of these lists on their rows, the best of
// kRuns: what each notice that touches them costs.
double reloadCpuMs(const QList<Dataset*>& lists) {
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
        const double before = processCpuMs();
        for (Dataset* d : lists) reloadOnSameRow(*d);
        const double spent = processCpuMs() - before;
        if (best < 0 || spent < best) best = spent;
    }
    return best;
}

void measureOnScreen(const QString& dir, TFMenu& menu, TTab& tab, int seconds, int orders) {
    ChildScreen* screen = menu.registry().open(kScreen);
    if (!screen) throw DataError(QStringLiteral("A tela %1 não está registrada.").arg(kScreen));
    auto* grid = screen->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
    auto* list = screen->findChild<Dataset*>(QStringLiteral("TbPedido"));
    if (!grid || !list)
        throw DataError(QStringLiteral("A tela %1 não tem DBGrid1 e TbPedido.").arg(kScreen));
    runEventLoopFor(kSettleMs);
    GridPaintProbe probe(*grid, *list, QStringLiteral("Cod"));
    Counters counters(tab, *list);
    printCount("notices_orders_listed", static_cast<std::size_t>(list->recordCount()));
    printCount("notices_interval_seconds", static_cast<std::size_t>(seconds));

    // Nothing changes.
    printMilliseconds("notices_idle_cpu_ms_per_minute", cpuPerMinute(seconds, {}));
    counters.print("idle");

    // Another workstation with its open orders.
    WriterProcess writer(dir, seconds + orders);
    if (!runEventLoopUntil(
            {&writer}, [&] { return writer.firstOrder() >= 0 || !writer.running(); }, 600000) ||
        writer.firstOrder() < 0)
        throw DataError(QStringLiteral("A outra estação não preparou seus pedidos."));
    runEventLoopFor(kSettleMs);

    // An order concluded there every second.
    counters.reset();
    printMilliseconds("notices_busy_cpu_ms_per_minute",
                      cpuPerMinute(seconds, [&] { writer.pace(kPeriodMs, 0, seconds); }));
    printCount("notices_busy_commits", writer.commits().size());
    counters.print("busy");
    runEventLoopUntil(
        {&writer}, [&] { return writer.paceDone() || !writer.running(); }, 60000);
    runEventLoopFor(kSettleMs);

    // From each commit there to the repaint here.
    const std::int64_t first =
        writer.commits().empty() ? writer.firstOrder() : writer.commits().rbegin()->first + 1;
    probe.track(first);
    counters.reset();
    const int before = probe.paints();
    writer.pace(kPeriodMs, kJitterMs, orders);
    runEventLoopUntil(
        {&writer}, [&] { return writer.paceDone() || !writer.running(); },
        orders * (kPeriodMs + kJitterMs) + 60000);
    runEventLoopUntil(
        {&writer, &probe},
        [&] {
            for (const auto& [cod, committed] : writer.commits())
                if (cod >= first && !probe.painted().count(cod)) return false;
            return true;
        },
        kLateMs);
    printDelays(writer, probe, first);
    printCount("notices_delay_paints", static_cast<std::size_t>(probe.paints() - before));
    counters.print("delay");
    printCount("notices_refused", static_cast<std::size_t>(writer.refused()));
    writer.quit();

    // What one notice of an order concluded elsewhere reads again here.
    printMilliseconds("notices_products_reload_cpu_ms", reloadCpuMs({tab.TbProdutos}));
    auto* items = screen->findChild<Dataset*>(QStringLiteral("TbPedidoItens"));
    printMilliseconds("notices_screen_reload_cpu_ms",
                      reloadCpuMs(items ? QList<Dataset*>{list, items} : QList<Dataset*>{list}));
    screen->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void measureNotices(const QString& dir, int seconds, int orders) {
    const ShopCopy copy(dir);
    initAppResources();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    SilentDialogs dialogs;
    const InstalledDialogs installed(&dialogs);
    Settings settings(copy.dir());
    TTab tab(settings, false);
    TFMenu menu(tab, ShellSettings{});
    registerAreaScreens(menu.registry(), tab);
    menu.updateActions();
    menu.resize(1366, 768);
    menu.show();
    waitForExposure(menu);
    measureOnScreen(copy.dir(), menu, tab, seconds, orders);
}

}  // namespace morven::bench
