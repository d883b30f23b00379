#pragma once

#include <map>
#include <vector>

#include "cash_book.h"
#include "row_writer.h"

namespace morven::bench {

struct Shop;

// Sales orders as the order and receipt screens leave them: concluded
// orders whose items carry their date, seller, customer and profit, each
// received into the cash book on its day of receipt; the latest still
// waiting for the till; and quotes never concluded, most of them recent.
class Sales {
  public:
    explicit Sales(Shop& shop);

    void orders(int day, int count);
    // The receipts of a day, as credits of the cash book.
    std::vector<CashEntry> takeReceipts(int day);

  private:
    struct Item;
    std::vector<Item> pickItems();
    std::int64_t pickMethod(bool pixExists);

    Shop& shop_;
    RowWriter orders_, items_;
    std::map<int, std::vector<CashEntry>> receipts_;         // by day of receipt
    std::vector<std::pair<std::int64_t, int>> saleMethods_;  // payment method, weight
    std::int64_t pix_ = 0, credit_ = 0;  // credit: the store's own, due in 30 days
};

}  // namespace morven::bench
