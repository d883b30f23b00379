#include "sales_charts_bench.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QTabWidget>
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

void printFigures(const std::string& name, const std::vector<double>& milliseconds) {
    printMilliseconds("chart_ms_" + name + "_median", percentile(milliseconds, 0.5));
    printMilliseconds("chart_ms_" + name + "_p95", percentile(milliseconds, 0.95));
}

// Figures read, chart built and painted in a view of the tab's size.
void measureChart(const std::string& name, const std::function<QChart*()>& build) {
    QChartView view;
    view.resize(900, 300);
    std::vector<double> milliseconds;
    for (int run = 0; run < kChartRuns; ++run) {
        QChart* old = view.chart();
        milliseconds.push_back(1000 * timeOnce([&] {
                                   view.setChart(build());
                                   view.grab();
                               }));
        delete old;
    }
    printFigures(name, milliseconds);
}

// The tab as the user meets it: shown from the summary with the period in
// the boxes, drawn and painted.
void measureTab(TTab& tab, const QDate& first, const QDate& last) {
    std::vector<double> milliseconds;
    for (int run = 0; run < kChartRuns; ++run) {
        TFResumoVendas screen(tab);
        screen.resize(1000, 720);
        screen.findChild<DBDateEdit*>(QStringLiteral("DateEdit1"))->setDate(first);
        screen.findChild<DBDateEdit*>(QStringLiteral("DateEdit2"))->setDate(last);
        auto* pages = screen.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        screen.show();
        QCoreApplication::processEvents();
        milliseconds.push_back(1000 * timeOnce([&] {
                                   pages->setCurrentIndex(1);
                                   screen.grab();
                               }));
    }
    printFigures("aba", milliseconds);
}

}  // namespace

void measureSalesCharts(const QString& dir) {
    Settings settings(dir);
    TTab tab(settings, false);
    Connection& c = tab.connection();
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
