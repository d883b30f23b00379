#pragma once

#include <QDate>
#include <cstdint>

namespace morven {
class Connection;
}

namespace morven::bench {

// The sizes of the full ten-year shop, which the scale multiplies.
struct TenYearSizes {
    static constexpr std::int64_t kCustomers = 5'000;
    static constexpr std::int64_t kProducts = 20'000;
    static constexpr std::int64_t kSuppliers = 60;
    static constexpr std::int64_t kOrders = 150'000;    // about 5 items each
    static constexpr std::int64_t kPurchases = 11'850;  // about 6 items and 5 installments each
    static constexpr std::int64_t kManualCashEntries = 769'000;  // with receipts and payments:
                                                                 // about 1,000,000 cash rows
    static constexpr std::int64_t kConsignments = 1'500;
    // The largest scale: product keys and purchase numbers must stay within the
    // short integers that items refer to them by.
    static constexpr double kMaxScale = 1.5;
};

// Fills a new database with ten years of a hardware shop ending on lastDay:
// the demonstration shop's registers grown to the scale (customers,
// products, suppliers, former staff), then, day by day, purchases posted to
// stock with their bills in installments, the monthly bills, sales orders
// concluded and received into the cash book, counter entries of the cash
// book, payments of installments, a cash closing every Saturday, and the
// consignments of goods to staff. The same scale and last day give the same
// rows (the demonstration's own few dates count back from the day it runs).
// Everything goes through the program's schema in one transaction. Refuses (DataError) a scale out
// of range and a database that already has registers.
void generateTenYearShop(Connection& connection, double scale, const QDate& lastDay);

}  // namespace morven::bench
