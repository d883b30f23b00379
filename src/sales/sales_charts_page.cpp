#include "sales_charts_page.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>

#include "sales_chart_data.h"
#include "sales_charts.h"

namespace morven {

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
        // Wide enough for the names of the bars (the charts cut a label
        // longer than about a third of their width).
        months_ = view("ChartMeses", 0, 0, 2, QSize(700, 220));
        products_ = view("ChartProdutos", 1, 0, 1, QSize(600, 340));
        receipts_ = view("ChartRecebimentos", 1, 1, 1, QSize(420, 340));
    }
    replaceChart(months_, monthlySalesChart(months));
    replaceChart(products_, bestSellingChart(products, first, last));
    replaceChart(receipts_, receiptsChart(receipts, first, last));
    first_ = first;
    last_ = last;
    stale_ = false;
}

}  // namespace morven
