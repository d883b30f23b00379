#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "demo_random.h"

namespace morven {
class Connection;
}

namespace morven::demo {

// What the parts of the demonstration share while they fill one database:
// the connection, the random numbers, the size factor, the day the shop is
// shown on, and the keys of the rows already written, which later rows refer
// to.
struct DemoContext {
    DemoContext(Connection& c, int factor, const QDate& day)
        : connection(c), random(0x4D6F7276656E2021ull), sizeFactor(factor), today(day) {}

    Connection& connection;
    DemoRandom random;
    int sizeFactor;
    QDate today;

    std::int64_t homeCity = 0;
    std::vector<std::int64_t> cities;     // same order as kCities
    std::vector<std::int64_t> districts;  // same order as kDistricts
    std::map<QString, std::int64_t> activities;
    std::vector<std::int64_t> suppliers;  // the catalogue's, then those of each further round
    int suppliersPerRound = 0;
    std::vector<std::int64_t> productTypes;
    std::vector<std::int64_t> manufacturers;
    // Accounts by "level 1/level 2/level 3" path.
    std::map<QString, std::int64_t> accounts;
    std::map<std::int64_t, QString> supplierNames;

    // A street address, "Rua ..., 123".
    QString address();
    // A moment of a working day some days before today.
    QDateTime daysAgo(int days);
    // A district and a city of a customer or staff member: mostly the shop's.
    std::int64_t someDistrict() { return random.pick(districts); }
    std::int64_t someCity();
    // The postal code of a city (index into kCities).
    QString cepOf(std::int64_t city);
};

void fillCompany(DemoContext& ctx);
void fillPlaces(DemoContext& ctx);
void fillActivities(DemoContext& ctx);
void fillContacts(DemoContext& ctx);
void fillCustomers(DemoContext& ctx);
void fillCreditors(DemoContext& ctx);
void fillPaymentMethods(DemoContext& ctx);
void fillChartOfAccounts(DemoContext& ctx);
void fillStaff(DemoContext& ctx);
void fillCatalogue(DemoContext& ctx);  // types, manufacturers, price indexes, products

}  // namespace morven::demo
