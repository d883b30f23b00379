#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "calendar.h"
#include "demo_random.h"
#include "money.h"

namespace morven {
class Connection;
}

namespace morven::bench {

// Codes of a level-1, level-2 and level-3 account; level 3 may be 0 (none).
struct AccountPath {
    std::int64_t level1 = 0, level2 = 0, level3 = 0;
};

struct Customer {
    std::int64_t cod = 0;
    QString name;
    QString address;
    int since = 0;  // day of registration
};

// A staff member who sells between two days, with the accounts his sales are
// received under.
struct Seller {
    std::int64_t cod = 0;
    QString firstName;
    int from = 0, to = 0;
    AccountPath accounts;
};

struct Supplier {
    std::int64_t cod = 0;
    QString name;
    std::vector<std::size_t> products;  // indexes into Shop::products
};

// A product and the prices its last posted purchase gave it.
struct Product {
    std::int64_t reg = 0;
    std::int64_t maker = 0;
    QString unit;
    std::int64_t costTodayCents = 0;  // unit cost at today's prices
    std::size_t supplier = 0;         // index into Shop::suppliers
    double stock = 0, minimum = 0;
    int lastDay = 0;  // day of the last posted purchase (0: the opening stock)
    double lastQuantity = 0;
    Money lastCost, lastSale, lastMinimum;
};

// What the parts of the ten-year shop share while they fill one database:
// the connection, the random numbers, the days, the registers' keys and
// the values later rows take from them.
struct Shop {
    Shop(Connection& c, double s, const QDate& lastDay)
        : connection(c), scale(s), calendar(lastDay), random(0x54656E5965617273ull) {}

    Connection& connection;
    double scale;
    Calendar calendar;
    demo::DemoRandom random;

    Money saleIndex, minimumIndex;    // the price indexes of the configuration record
    std::vector<Customer> customers;  // in order of registration
    std::vector<Seller> sellers;
    std::vector<Supplier> suppliers;
    std::vector<Product> products;
    std::map<QString, std::int64_t> creditors;       // creditors that are not suppliers, by name
    std::map<QString, AccountPath> accounts;         // by "level 1/level 2/level 3" names
    std::map<QString, std::int64_t> paymentMethods;  // by name
    std::vector<std::int64_t> productTypes, manufacturers;  // codes in the catalogue's order

    // A count of the full-size shop at this scale, at least minimum.
    std::int64_t count(std::int64_t full, std::int64_t minimum = 1) const;
    const AccountPath& account(const QString& path) const;  // throws DataError when missing
    std::int64_t paymentMethod(const QString& name) const;  // throws DataError when missing
    std::int64_t creditor(const QString& name) const;       // throws DataError when missing

    // A number from 0 (included) to 1 (excluded).
    double unit() { return static_cast<double>(random.next() >> 11) * 0x1.0p-53; }
    // Cents from low to high, as money.
    Money cents(int low, int high) {
        return Money::fromUnits(std::int64_t{random.between(low, high)} * (Money::kScale / 100));
    }
    // The unit cost of a product on a day, in whole cents.
    Money costOn(const Product& product, int day) const;
    // Customers registered by the day: how many of the first ones.
    std::size_t customersBy(int day) const;
    // A staff member who worked on the day.
    const Seller& sellerOn(int day);
};

Money fromCents(std::int64_t cents);

}  // namespace morven::bench
