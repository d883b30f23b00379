/*
 * Times the charts of the sales summary, first each one alone and then the whole tab. For a single
 * chart the timed work reads the figures, builds the chart and paints it into a pixmap; for the
 * tab it is the page switch and the painting. Runs collects wall-clock and processor times side by
 * side, and its print method turns them into medians and a 95th percentile.
 */
#include "sales_charts_bench.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QTabWidget>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "connection.h"
#include "db_date_edit.h"
#include "sales_chart_data.h"
#include "sales_charts.h"
#include "settings.h"
#include "tab.h"
#include "tf_resumo_vendas.h"

namespace morven::bench {

namespace {

constexpr int kChartRuns = 15;

// The wall-clock and the processor milliseconds of each run.
struct Runs {
    // One entry per run in each, in the same order.
    std::vector<double> wall, cpu;

    void time(const std::function<void()>& work) {
        // std::clock counts the processor time of the whole process, every thread included, in
        // ticks: dividing by CLOCKS_PER_SEC gives seconds, times 1000 milliseconds.
        const std::clock_t start = std::clock();
        wall.push_back(1000 * timeOnce(work));
        cpu.push_back(1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    void print(const std::string& name) const {
        printMilliseconds("chart_ms_" + name + "_median", percentile(wall, 0.5));
        printMilliseconds("chart_ms_" + name + "_p95", percentile(wall, 0.95));
        // What to compare on a machine busy with other programs.
        printMilliseconds("chart_cpu_ms_" + name + "_median", percentile(cpu, 0.5));
    }
};

// Figures read, chart built and painted in a view of the tab's size.
void measureChart(const std::string& name, const std::function<QChart*()>& build) {
    QChartView view;
    view.resize(900, 300);
    Runs runs;
    for (int run = 0; run < kChartRuns; ++run) {
        // setChart gives the previous chart back to the caller, so it must be deleted here; that
        // is done outside the timed work. In the first run it is the empty chart the view was
        // created with. The last chart goes with the view.
        QChart* old = view.chart();
        runs.time([&] {
            view.setChart(build());
            // grab paints the widget at once, even though the view is never shown.
            view.grab();
        });
        delete old;
    }
    runs.print(name);
}

// The tab as the user meets it: shown from the summary with the period in
// the boxes, drawn and painted.
void measureTab(TTab& tab, const QDate& first, const QDate& last) {
    Runs runs;
    for (int run = 0; run < kChartRuns; ++run) {
        // A new screen for each run, so that nothing drawn in an earlier run is reused.
        TFResumoVendas screen(tab);
        screen.resize(1000, 720);
        screen.findChild<DBDateEdit*>(QStringLiteral("DateEdit1"))->setDate(first);
        screen.findChild<DBDateEdit*>(QStringLiteral("DateEdit2"))->setDate(last);
        auto* pages = screen.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        screen.show();
        // Lets the summary page finish showing first, so that its painting is not counted in the
        // tab's time.
        QCoreApplication::processEvents();
        runs.time([&] {
            pages->setCurrentIndex(1);
            screen.grab();
        });
    }
    runs.print("aba");
}

}  // namespace

void measureSalesCharts(const QString& dir) {
    Settings settings(dir);
    TTab tab(settings, false);
    Connection& c = tab.connection();
    // The period follows the newest order, not today's date, so an old shop still gives a full
    // year: a last order in August 2024 selects 1 January to 31 December 2023.
    const QDate lastDay =
        c.scalar(QStringLiteral("Select Max(Data) From Pedido")).toDateTime().date();
    const int year = lastDay.year() - 1;
    const QDate first(year, 1, 1), last(year, 12, 31);
    measureChart("meses", [&] { return monthlySalesChart(monthlySales(c, last)); });
    measureChart("produtos", [&] {
        return bestSellingChart(bestSellingProducts(c, first, last), first, last);
    });
    measureChart("recebimentos", [&] {
        return receiptsChart(receiptsByPaymentMethod(c, first, last), first, last);
    });
    measureTab(tab, first, last);
}

}  // namespace morven::bench
