// The 80-column order listing from any order values: every line is built,
// the rules are 80 columns, and an item line is its columns side by side,
// each as wide as its column or as its value when the value is longer.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "display_format.h"
#include "fuzz_support.h"
#include "order_listing.h"

using namespace morven;

namespace {

// Up to 120 bytes, enough to overrun even the 50-column name. Bytes that are not UTF-8 become
// replacement characters.
QString someText(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRandomLengthString(120);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<Money> someMoney(FuzzedDataProvider& in) {
    if (!in.ConsumeBool()) return std::nullopt;
    return Money::fromUnits(in.ConsumeIntegral<std::int64_t>());
}

template <class T>
std::optional<T> someNumber(FuzzedDataProvider& in) {
    if (!in.ConsumeBool()) return std::nullopt;
    // The real branch draws finite values from the whole range of T, so huge quantities come up
    // but not NaN or infinity.
    if constexpr (std::is_floating_point_v<T>)
        return in.ConsumeFloatingPoint<T>();
    else
        return in.ConsumeIntegral<T>();
}

// A long value widens its column rather than being cut: a 60-character name counts 60 in the
// 50-column place, a 10-character one counts 50.
qsizetype widthOf(const QString& value, qsizetype column) {
    return std::max(value.size(), column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    OrderListing order;
    order.company = {someText(in), someText(in), someText(in), someText(in)};
    order.cod = someNumber<std::int64_t>(in);
    order.cdVendedor = someNumber<std::int64_t>(in);
    order.nomeCliente = someText(in);
    order.contato = someText(in);
    order.nomeVendedor = someText(in);
    order.formaPagto = someText(in);
    if (in.ConsumeBool())
        order.dataVecto =
            QDateTime::fromSecsSinceEpoch(in.ConsumeIntegral<std::int32_t>(), Qt::UTC);
    order.vrProdutos = someMoney(in);
    order.vrDesconto = someMoney(in);
    order.vrFrete = someMoney(in);
    order.vrTotal = someMoney(in);
    order.localEntrega = someText(in);
    const int itemCount = in.ConsumeIntegralInRange(0, 20);
    for (int i = 0; i < itemCount; ++i) {
        OrderListing::Item item;
        item.nomeItem = someText(in);
        item.qtd = someNumber<double>(in);
        item.uniDade = someText(in);
        item.vrUnitario = someMoney(in);
        item.vrTotal = someMoney(in);
        order.items.push_back(item);
    }
    // The moment comes from the input, not from the clock, so a saved crash replays with the same
    // listing.
    const QDateTime now =
        QDateTime::fromSecsSinceEpoch(in.ConsumeIntegral<std::uint32_t>(), Qt::UTC);
    const ListingForm form = in.ConsumeBool() ? ListingForm::Print : ListingForm::Preview;

    // No exception is caught here: one thrown by the listing also stops the run.
    const QStringList lines = orderListingLines(order, form, now);
    // Eleven lines stand before the items and three after. With 2 items that is 16 lines: items at
    // 11 and 12, the closing rule at 13.
    FUZZ_CHECK(lines.size() == 14 + itemCount, QString::number(lines.size()));
    const QString rule(80, QLatin1Char('-'));
    for (int i : {0, 4, 8, 10, 11 + itemCount}) FUZZ_CHECK(lines.at(i) == rule, lines.at(i));
    for (int i = 0; i < itemCount; ++i) {
        const OrderListing::Item& item = order.items[static_cast<size_t>(i)];
        const QString& line = lines.at(11 + i);
        FUZZ_CHECK(line.startsWith(item.nomeItem), line);
        // An absent value is expected as an empty text, which still takes the full width of its
        // column.
        const QString qtd = item.qtd ? formatNumber(*item.qtd, QString()) : QString();
        const QString unit = item.vrUnitario ? item.vrUnitario->toDisplayString() : QString();
        const QString total = item.vrTotal ? item.vrTotal->toDisplayString() : QString();
        const qsizetype width = widthOf(item.nomeItem, 50) + widthOf(qtd, 5) +
                                widthOf(item.uniDade, 3) + widthOf(unit, 9) + widthOf(total, 13);
        FUZZ_CHECK(line.size() == width && line.endsWith(total), line);
        // The columns add up to 80 (50 + 5 + 3 + 9 + 13), so a line whose values all fit must be
        // as wide as the rules.
        const bool fits = item.nomeItem.size() <= 50 && qtd.size() <= 5 &&
                          item.uniDade.size() <= 3 && unit.size() <= 9 && total.size() <= 13;
        if (fits) FUZZ_CHECK(line.size() == 80, line);
    }
    return 0;
}
