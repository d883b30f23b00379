#include "sales_charts_page.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <algorithm>

#include "sales_chart_data.h"
#include "sales_charts.h"

namespace morven {

namespace {

// The months across the top, the ten products and the receipts below them,
// low enough for the summary to fit the main window. Each wide enough for
// the names of its bars (the charts cut a label longer than about a third of
// their width).
const QSize kMonths(990, 170);
const QSize kProducts(570, 298);
const QSize kReceipts(414, 298);

}  // namespace

SalesChartsPage::SalesChartsPage(Connection& connection, QWidget* parent)
    : QWidget(parent), connection_(connection) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    // The ten products need the taller row.
    grid_->setRowStretch(0, 2);
    grid_->setRowStretch(1, 3);
    grid_->setColumnStretch(0, 3);
    grid_->setColumnStretch(1, 2);
}

QSize SalesChartsPage::minimumSizeHint() const {
    const int across = std::max(grid_->horizontalSpacing(), 0);
    const int down = std::max(grid_->verticalSpacing(), 0);
    return {std::max(kMonths.width(), kProducts.width() + across + kReceipts.width()),
            kMonths.height() + down + std::max(kProducts.height(), kReceipts.height())};
}

QChartView* SalesChartsPage::view(const char* name, int row, int column, int columnSpan,
                                  const QSize& minimum) {
    auto* v = new QChartView(this);
    v->setObjectName(QString::fromLatin1(name));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(minimum);
    grid_->addWidget(v, row, column, 1, columnSpan);
    return v;
}

void SalesChartsPage::replaceChart(QChartView* view, QChart* chart) {
    // The view gives up its old chart without deleting it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

void SalesChartsPage::showPeriod(const QDate& first, const QDate& last) {
    // Everything is read before anything is drawn: a failure leaves the
    // charts as they were.
    const auto months = monthlySales(connection_, last);
    const auto products = bestSellingProducts(connection_, first, last);
    const auto receipts = receiptsByPaymentMethod(connection_, first, last);
    if (!months_) {
        months_ = view("ChartMeses", 0, 0, 2, kMonths);
        products_ = view("ChartProdutos", 1, 0, 1, kProducts);
        receipts_ = view("ChartRecebimentos", 1, 1, 1, kReceipts);
    }
    replaceChart(months_, monthlySalesChart(months));
    replaceChart(products_, bestSellingChart(products, first, last));
    replaceChart(receipts_, receiptsChart(receipts, first, last));
    first_ = first;
    last_ = last;
    stale_ = false;
}

}  // namespace morven
