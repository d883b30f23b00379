#pragma once

#include <vector>

// The fixed lists the demonstration shop is made of: a hardware and
// home-goods store in Piracicaba, in the interior of São Paulo.
namespace morven::demo {

struct CityRow {
    const char* name;
    int cepFrom, cepTo;  // the five-digit postal code prefixes of the city
};
extern const std::vector<CityRow> kCities;  // the shop's city first
extern const std::vector<const char*> kDistricts;
extern const std::vector<const char*> kStreets;
extern const std::vector<const char*> kFirstNames;
extern const std::vector<const char*> kSurnames;
extern const std::vector<const char*> kCompanyCustomers;
extern const std::vector<const char*> kEmailDomains;

struct StaffRow {
    const char* name;
    const char* shortName;  // printed on orders, at most 12 characters
    int salesAccount;       // index into kStaffAccounts
    bool active;
};
extern const std::vector<StaffRow> kStaff;

struct ActivityContact {
    const char* activity;
    const char* name;
    const char* contact;
    const char* services;
    const char* site;  // empty: none
};
extern const std::vector<ActivityContact> kContacts;
extern const std::vector<const char*> kExtraActivities;  // types no contact uses yet

// Creditors; suppliers of goods first, in the order of kSupplierOfType.
struct CreditorRow {
    const char* name;
    const char* contact;
    bool supplier;
};
extern const std::vector<CreditorRow> kCreditors;
// Words that name further suppliers when the shop is made larger.
extern const std::vector<const char*> kSupplierKinds;
extern const std::vector<const char*> kSupplierTrades;

extern const std::vector<const char*> kProductTypes;
// For each product type, the index of its usual supplier in kCreditors.
extern const std::vector<int> kSupplierOfType;
extern const std::vector<const char*> kManufacturers;

struct ProductRow {
    const char* name;
    const char* unit;
    int type;       // index into kProductTypes
    int maker;      // index into kManufacturers
    int costCents;  // unit cost of the last purchase
};
extern const std::vector<ProductRow> kProducts;

struct PaymentRow {
    int type;  // 1 neutral, 2 credit, 3 debit
    const char* name;
    int expenseHundredths;  // expense rate, % × 100
};
extern const std::vector<PaymentRow> kPaymentMethods;

// The chart of accounts: level-1 trees of a type, their level-2 accounts,
// and the level-3 accounts of each.
struct AccountBranch {
    const char* name;
    std::vector<const char*> leaves;
};
struct AccountTree {
    const char* name;
    int type;  // 1 neutral, 2 credit (revenue), 3 debit (expense)
    std::vector<AccountBranch> branches;
};
extern const std::vector<AccountTree> kChart;

// The accounts under which the money of a staff member's sales is received:
// level-1, level-2 and level-3 names, found in kChart.
struct StaffAccounts {
    const char* level1;
    const char* level2;
    const char* level3;
};
extern const std::vector<StaffAccounts> kStaffAccounts;

}  // namespace morven::demo
