#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "sales_chart_data.h"

class QChart;

namespace morven {

// The sales charts drawn from their figures: pt-BR texts throughout (months
// "jan/26", money "R$ 1.234,56"); the exact amounts and quantities of a bar
// or slice are in its tooltip. The caller owns the chart.

// "jan/26": a month as the charts name it.
QString chartMonthName(const QDate& month);

// Bars side by side: each month of the twelve and the same month a year
// before.
QChart* monthlySalesChart(const std::vector<MonthSales>& months);
// Horizontal bars by value, the best sold on top, the quantity with the name.
// Both bar charts of a period have it on the second line of their title.
QChart* bestSellingChart(const std::vector<ProductSales>& products, const QDate& first,
                         const QDate& last);
// Horizontal bars by method, the largest on top, each with its share of the
// money received.
QChart* receiptsChart(const std::vector<MethodReceipts>& methods, const QDate& first,
                      const QDate& last);

}  // namespace morven
