#include "sales_bench.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_orders.h"
#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_conclusion.h"
#include "order_totals.h"
#include "query.h"
#include "server_copy.h"
#include "settings.h"

namespace morven::bench {

namespace {

constexpr int kConclusionRuns = 21;
constexpr int kItems = 50;

// An open order of the first customer, seller and payment method with items
// of kItems different products, starting at product index first; its Cod.
std::int64_t makeOrder(Connection& connection, const std::vector<SaleableProduct>& products,
                       std::size_t first) {
    std::vector<std::pair<SaleableProduct, double>> items;
    for (int k = 0; k < kItems; ++k)
        items.emplace_back(products[(first + static_cast<std::size_t>(k)) % products.size()],
                           1 + k % 3);
    return insertOpenOrder(connection, OrderParties::first(connection), items);
}

}  // namespace

void measureSales(const QString& dir) {
    const ShopCopy copy(dir);
    Settings settings(copy.dir());
    auto connection = Database::open(settings, false);
    const std::vector<SaleableProduct> products = saleableProducts(*connection);
    if (static_cast<int>(products.size()) < kItems) {
        std::fprintf(stderr, "a loja tem menos de %d produtos\n", kItems);
        return;
    }

    std::vector<double> milliseconds;
    std::uint64_t commits = 0;
    std::int64_t lines = 0;
    for (int run = 0; run < kConclusionRuns; ++run) {
        const std::int64_t cod =
            makeOrder(*connection, products, static_cast<std::size_t>(run) * 7);
        OrderConclusion conclusion(*connection, cod, Dates::now());
        const std::uint64_t before = connection->commitCount();
        const std::int64_t linesBefore = activityLines(*connection);
        CommandResult result;
        milliseconds.push_back(1000 * timeOnce([&] { result = conclusion.execute(); }));
        commits = std::max(commits, connection->commitCount() - before);
        lines = std::max(lines, activityLines(*connection) - linesBefore);
        if (!result.done())
            throw DataError(QStringLiteral("Conclusão recusada: ") + result.message);
    }
    printMilliseconds("sales_conclusion_50_items_median_ms", percentile(milliseconds, 0.5));
    printMilliseconds("sales_conclusion_50_items_p95_ms", percentile(milliseconds, 0.95));
    printCount("sales_conclusion_commits", static_cast<std::size_t>(commits));
    // The activity log's lines each conclusion writes, in its one commit.
    printCount("sales_conclusion_activity_lines", static_cast<std::size_t>(lines));
}

}  // namespace morven::bench
