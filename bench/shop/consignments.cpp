/*
 * Generates consignment batches, each a header in ConsigColab with its lines in ConsigItem. The
 * calendar spreads the batches over the days, and writeBatch first works out all lines and their
 * total in memory, because the header is written first and the items need its code. Whether the
 * payment day falls within the calendar decides if a batch is concluded or pending.
 */
#include "consignments.h"

#include <algorithm>

#include "prices.h"
#include "row_writer.h"
#include "shop.h"
#include "ten_year_shop.h"

namespace morven::bench {

namespace {

void writeBatch(Shop& shop, RowWriter& header, RowWriter& item, int day) {
    demo::DemoRandom& r = shop.random;
    const Calendar& calendar = shop.calendar;
    // About one batch in a hundred is written as removed.
    const bool removed = r.between(1, 100) == 1;
    const int settle = day + 30;
    // Payment comes 30 to 40 days after the handover, moved on to the next open day. A batch whose
    // payment would fall after the last day stays pending.
    const int paid = calendar.openDayFrom(settle + r.between(0, 10));
    const bool concluded = paid <= calendar.lastDay();

    struct Line {
        const Product* product;
        Money handed, returned, price, total;
    };
    std::vector<Line> lines;
    const int wanted = r.between(1, 8);
    Money value;
    // A product already in the batch is drawn again, so the shop needs at least as many products
    // as the lines wanted, up to 8.
    while (static_cast<int>(lines.size()) < wanted) {
        const Product* p = &r.pick(shop.products);
        if (std::any_of(lines.begin(), lines.end(), [p](const Line& l) { return l.product == p; }))
            continue;
        const int handed = r.between(1, 12);
        // Nothing has come back from a pending batch yet, so its total covers everything handed
        // over.
        const int returned = concluded ? r.between(0, handed) : 0;
        Line l{p,
               Money::fromUnits(handed * Money::kScale),
               Money::fromUnits(returned * Money::kScale),
               priceFromCost(shop.costOn(*p, day), shop.saleIndex),
               {}};
        // Only what was kept is charged: 10 handed over and 4 returned at 12.50 make 75.00.
        l.total = l.price.times(handed - returned);
        value += l.total;
        lines.push_back(l);
    }

    if (!removed) {
        header.set(QStringLiteral("DataCad"), calendar.midnight(day));
        header.set(QStringLiteral("DataAcerto"), calendar.midnight(settle));
        if (concluded) header.set(QStringLiteral("DataPagto"), calendar.midnight(paid));
        header.set(QStringLiteral("CdColab"), Value::integer(shop.sellerOn(day).cod));
        header.set(QStringLiteral("ValorTot"), Value::money(value));
        header.set(QStringLiteral("Concluido"), Value::boolean(concluded));
    } else {
        header.set(QStringLiteral("CdColab"), Value::integer(0));
    }
    const std::int64_t code = header.write();
    // A removed batch keeps its number of item rows, but they hold zero in place of the batch and
    // product codes, and the amounts are not set.
    for (const Line& l : lines) {
        item.set(QStringLiteral("CdConsig"), Value::integer(removed ? 0 : code));
        item.set(QStringLiteral("CdProduto"), Value::integer(removed ? 0 : l.product->reg));
        if (!removed) {
            item.set(QStringLiteral("QtdConsig"), Value::money(l.handed));
            item.set(QStringLiteral("QtdDevol"), Value::money(l.returned));
            item.set(QStringLiteral("ValorUnit"), Value::money(l.price));
            item.set(QStringLiteral("ValorTot"), Value::money(l.total));
        }
        item.write();
    }
}

}  // namespace

void writeConsignments(Shop& shop) {
    RowWriter header(shop.connection, QStringLiteral("ConsigColab"));
    RowWriter item(shop.connection, QStringLiteral("ConsigItem"));
    const std::vector<int> perDay = shop.calendar.spread(shop.count(TenYearSizes::kConsignments));
    for (int day = 0; day < shop.calendar.days(); ++day)
        for (int n = 0; n < perDay[static_cast<std::size_t>(day)]; ++n)
            writeBatch(shop, header, item, day);
}

}  // namespace morven::bench
