#include "shop.h"

#include <algorithm>
#include <cmath>

#include "data_error.h"

namespace morven::bench {

namespace {

template <class Map>
const typename Map::mapped_type& found(const Map& map, const QString& key, const char* what) {
    auto it = map.find(key);
    if (it == map.end())
        throw DataError(
            QStringLiteral("A loja gerada não tem %1 '%2'.").arg(QLatin1String(what), key));
    return it->second;
}

}  // namespace

Money fromCents(std::int64_t cents) {
    return Money::fromUnits(cents * (Money::kScale / 100));
}

std::int64_t Shop::count(std::int64_t full, std::int64_t minimum) const {
    return std::max<std::int64_t>(minimum, std::llround(static_cast<double>(full) * scale));
}

const AccountPath& Shop::account(const QString& path) const {
    return found(accounts, path, "a conta");
}

std::int64_t Shop::paymentMethod(const QString& name) const {
    return found(paymentMethods, name, "a forma de pagamento");
}

std::int64_t Shop::creditor(const QString& name) const {
    return found(creditors, name, "o cedente");
}

Money Shop::costOn(const Product& product, int day) const {
    return fromCents(std::max<std::int64_t>(
        1, std::llround(static_cast<double>(product.costTodayCents) * calendar.priceLevel(day))));
}

std::size_t Shop::customersBy(int day) const {
    auto after = std::upper_bound(customers.begin(), customers.end(), day,
                                  [](int d, const Customer& c) { return d < c.since; });
    return std::max<std::size_t>(1, static_cast<std::size_t>(after - customers.begin()));
}

const Seller& Shop::sellerOn(int day) {
    for (;;) {
        const Seller& s = sellers[static_cast<std::size_t>(
            random.between(0, static_cast<int>(sellers.size()) - 1))];
        if (s.from <= day && day <= s.to) return s;
    }
}

}  // namespace morven::bench
