#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "money.h"

namespace morven {

class Connection;

// The figures of the sales charts, read from the concluded orders only (an
// order returned to the seller is open again and is no sale; its items keep
// their date, so the items are taken through their order). Money is summed
// by the engine over the stored units. Each throws DataError.

// One month of the monthly chart: its sales and those of the same month a
// year before.
struct MonthSales {
    QDate month;  // the first day of the month
    Money sales;
    Money previousYear;
};

// The twelve months that end with the month of lastDay, the oldest first,
// each month whole: the order totals (VrTotal) by the date of the order.
std::vector<MonthSales> monthlySales(Connection& connection, const QDate& lastDay);

// A product among the best sold of a period: its items' sub-totals and
// quantities summed.
struct ProductSales {
    std::int64_t product = 0;  // Produtos.Reg
    QString name;              // empty when the product no longer exists
    double quantity = 0;
    Money value;
};

// The products that sold the most value from first to last (both days
// included), at most count of them, the largest first; equal values in the
// order of their names. A product whose sales sum to nothing or less (goods
// taken back) is not among them.
std::vector<ProductSales> bestSellingProducts(Connection& connection, const QDate& first,
                                              const QDate& last, int count = 10);

// The received orders of a period summed by their payment method (the whole
// total of an order is credited at once, whatever the method), the largest
// first.
struct MethodReceipts {
    std::int64_t method = 0;  // FormaPagto.Cod
    QString name;             // empty when the method no longer exists
    Money value;
};
std::vector<MethodReceipts> receiptsByPaymentMethod(Connection& connection, const QDate& first,
                                                    const QDate& last);

}  // namespace morven
