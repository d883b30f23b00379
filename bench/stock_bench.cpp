#include "stock_bench.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "price_list_report.h"
#include "purchase_conclusion.h"
#include "query.h"
#include "report.h"
#include "server_copy.h"
#include "settings.h"
#include "table.h"

namespace morven::bench {

namespace {

constexpr int kItems = 100;
constexpr int kConclusions = 7;

// An open purchase of kItems products, the way the purchase screen stores it.
std::int64_t addPurchase(Connection& c, const std::vector<std::int64_t>& products, int round) {
    const std::int64_t supplier =
        c.scalar(QStringLiteral("Select Min(Cod) From Cedente Where Fornecedor = True"))
            .toInteger();
    const std::int64_t purchase =
        c.insert(QStringLiteral("Compras"),
                 {{QStringLiteral("CdCedente"), Value::integer(supplier)},
                  {QStringLiteral("Data"), Value::dateTime(Dates::make(Dates::today()))},
                  {QStringLiteral("Doc"), Value::text(QStringLiteral("BENCH %1").arg(round))},
                  {QStringLiteral("Estok"), Value::boolean(false)}});
    for (int i = 0; i < kItems; ++i) {
        const std::int64_t reg =
            products[static_cast<size_t>((round * kItems + i) * 7) % products.size()];
        const Money cost = Money::fromUnits(10000 + 37 * i);
        c.insert(QStringLiteral("ComprasItens"),
                 {{QStringLiteral("CdCompra"), Value::integer(purchase)},
                  {QStringLiteral("CdItem"), Value::integer(reg)},
                  {QStringLiteral("Qtd"), Value::real(1 + i % 12)},
                  {QStringLiteral("VrUnit"), Value::money(cost)},
                  {QStringLiteral("VrTotal"), Value::money(cost.times(1 + i % 12))},
                  {QStringLiteral("VrVenda"), Value::money(cost.times(1.35L))},
                  {QStringLiteral("VrMin"), Value::money(cost.times(1.2L))}});
    }
    return purchase;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void measureConclusion(Connection& c) {
    Query q(&c, {QStringLiteral("Select Reg From Produtos Where Reg > 0 Order by Reg")});
    q.open();
    std::vector<std::int64_t> products;
    for (q.first(); !q.eof(); q.next()) products.push_back(q.field(0).value().toInteger());
    if (products.empty()) throw DataError(QStringLiteral("A loja não tem produtos."));

    std::vector<double> times;
    std::uint64_t commits = 0;
    for (int round = 0; round < kConclusions; ++round) {
        const std::int64_t purchase = addPurchase(c, products, round);
        PurchaseConclusion conclusion(c, purchase);
        const std::uint64_t before = c.commitCount();
        CommandResult result;
        times.push_back(timeOnce([&] { result = conclusion.execute(); }) * 1000);
        if (!result.done()) throw DataError(result.message);
        commits = c.commitCount() - before;
    }
    printMilliseconds("purchase_conclusion_100_items_median_ms", percentile(times, 0.5));
    printMilliseconds("purchase_conclusion_100_items_p95_ms", percentile(times, 0.95));
    printCount("purchase_conclusion_commits", static_cast<std::size_t>(commits));
}

void measurePriceList(Connection& c) {
    Table company(&c, QStringLiteral("Morven"));
    company.open();
    Query products(&c, {QStringLiteral("Select *"), QStringLiteral("From Produtos"),
                        QStringLiteral("Where Reg > 0"), QStringLiteral("Order by Nome")});
    products.open();
    std::unique_ptr<Report> report = priceListReport(&products, &company);
    int pages = 0;
    const double layout = timeOnce([&] {
        report->prepare();
        pages = report->pageCount();
    });
    // Painting every page as the preview shows it, at 96 dots per inch.
    QImage sheet(794, 1123, QImage::Format_RGB32);
    const double paint = timeOnce([&] {
        for (int p = 0; p < pages; ++p) {
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            report->paintPage(painter, p, 794 / 210.0, 1123 / 297.0);
        }
    });
    printCount("price_list_products", static_cast<std::size_t>(products.recordCount()));
    printCount("price_list_pages", static_cast<std::size_t>(pages));
    printMilliseconds("price_list_layout_ms_per_page", pages ? layout * 1000 / pages : 0);
    printMilliseconds("price_list_paint_ms_per_page", pages ? paint * 1000 / pages : 0);
}

}  // namespace

void measureStock(const QString& dir) {
    const ShopCopy copy(dir);
    Settings settings(copy.dir());
    auto connection = Database::open(settings, false);
    measureConclusion(*connection);
    measurePriceList(*connection);
}

}  // namespace morven::bench
