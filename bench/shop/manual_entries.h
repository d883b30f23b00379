#pragma once

#include <vector>

#include "cash_book.h"

namespace morven::bench {

struct Shop;

// The entries typed on the cash-movement screen: counter sales without an
// order, services, small expenses, freight and cash purchases.
class ManualEntries {
  public:
    explicit ManualEntries(Shop& shop);

    // The day's entries, count of them.
    std::vector<CashEntry> of(int day, int count);

  private:
    struct Kind {
        bool credit;
        int weight;
        QString history;
        char suffix;  // 'c' a customer's name, 's' a supplier's, 'p' a seller's, 0 none
        AccountPath accounts;
        std::vector<std::int64_t> paymentMethods;
        int lowCents, highCents;
    };
    CashEntry make(int day, const Kind& kind);

    Shop& shop_;
    std::vector<Kind> kinds_;
    int totalWeight_ = 0;
};

}  // namespace morven::bench
