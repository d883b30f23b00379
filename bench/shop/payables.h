#pragma once

#include <map>
#include <vector>

#include "cash_book.h"
#include "row_writer.h"

namespace morven::bench {

struct Shop;

// Purchases from suppliers posted to stock, their bills entered as
// installments, the shop's monthly bills, and the settlement of each
// installment on the day it was paid, as a debit of the cash book.
class Payables {
  public:
    explicit Payables(Shop& shop);

    // The purchases of a day; each posted one sets its products' last
    // purchase and prices.
    void purchase(int day, int count);
    // The monthly bills, entered on the first day of a month.
    void bills(int day);
    // The installments paid on a day.
    void settle(int day, CashBook& cash);

  private:
    struct Bill;
    void writeInstallment(int day, const Bill& bill, int number, int of, int due);

    Shop& shop_;
    RowWriter purchases_, items_, installments_;
    std::map<int, std::vector<CashEntry>> payments_;  // by day of payment
};

}  // namespace morven::bench
