#include "ten_year_shop.h"

#include <algorithm>

#include "cash_book.h"
#include "connection.h"
#include "consignments.h"
#include "data_error.h"
#include "demo_data.h"
#include "manual_entries.h"
#include "payables.h"
#include "registers.h"
#include "sales.h"
#include "shop.h"
#include "transaction.h"

namespace morven::bench {

namespace {

// The rows go in through a large page cache, so that the indexes on random
// dates do not spill the same pages to the log over and over; the
// connection's own cache size comes back afterwards, for the measurements.
class LargePageCache {
  public:
    explicit LargePageCache(Connection& connection) : connection_(connection) {
        auto st = connection_.prepareNative(QStringLiteral("PRAGMA cache_size"));
        if (st->step()) saved_ = st->cellInt(0);
        connection_.executeNative(QStringLiteral("PRAGMA cache_size = -524288"));  // 512 MiB
    }
    ~LargePageCache() {
        try {
            connection_.executeNative(QStringLiteral("PRAGMA cache_size = %1").arg(saved_));
        } catch (...) {
        }
    }
    LargePageCache(const LargePageCache&) = delete;
    LargePageCache& operator=(const LargePageCache&) = delete;

  private:
    Connection& connection_;
    std::int64_t saved_ = -2000;
};

// Every day in turn: the month's bills, the purchases, the payments due, then
// the orders, their receipts and the counter entries mixed in the till, and
// the end of the day.
void writeDays(Shop& shop) {
    const Calendar& calendar = shop.calendar;
    const std::vector<int> orders = calendar.spread(shop.count(TenYearSizes::kOrders));
    const std::vector<int> purchases = calendar.spread(shop.count(TenYearSizes::kPurchases));
    const std::vector<int> entries = calendar.spread(shop.count(TenYearSizes::kManualCashEntries));
    CashBook cash(shop);
    Payables payables(shop);
    Sales sales(shop);
    ManualEntries manual(shop);
    int billedMonth = -1;
    for (int day = 0; day < calendar.days(); ++day) {
        const auto d = static_cast<std::size_t>(day);
        const QDate date = calendar.date(day);
        if (calendar.isOpen(day) && date.month() != billedMonth) {
            payables.bills(day);
            billedMonth = date.month();
        }
        payables.purchase(day, purchases[d]);
        payables.settle(day, cash);
        sales.orders(day, orders[d]);
        std::vector<CashEntry> till = sales.takeReceipts(day);
        std::vector<CashEntry> typed = manual.of(day, entries[d]);
        till.insert(till.end(), typed.begin(), typed.end());
        for (std::size_t i = till.size(); i > 1; --i)
            std::swap(
                till[i - 1],
                till[static_cast<std::size_t>(shop.random.between(0, static_cast<int>(i) - 1))]);
        for (const CashEntry& e : till) e.credit ? cash.add(day, e) : cash.payOut(day, e);
        cash.endOfDay(day);
    }
}

}  // namespace

void generateTenYearShop(Connection& connection, double scale, const QDate& lastDay) {
    if (!(scale > 0 && scale <= TenYearSizes::kMaxScale))
        throw DataError(QStringLiteral("A escala da loja de dez anos deve ser maior que 0 e no "
                                       "máximo %1.")
                            .arg(TenYearSizes::kMaxScale));
    const LargePageCache cache(connection);
    Transaction tx(connection);
    fillDemoData(connection, 1, DemoDocuments::Left);
    Shop shop(connection, scale, lastDay);
    readDemoRegisters(shop);
    addRegisters(shop);
    writeDays(shop);
    writeLastPurchases(shop);
    writeConsignments(shop);
    tx.commit();
}

}  // namespace morven::bench
