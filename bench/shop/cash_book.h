#pragma once

#include <QString>
#include <cstdint>

#include "money.h"
#include "row_writer.h"
#include "shop.h"

namespace morven::bench {

// A row of the cash book as every writer of the program shapes it.
struct CashEntry {
    QString doc;  // empty: none
    QString history;
    QString note;  // empty: none
    AccountPath accounts;
    std::int64_t paymentMethod = 0;
    bool credit = true;
    Money amount;
};

// The cash book over the years: rows in the order of their days, and a
// closing every Saturday that confirms the week's rows with their running
// balances and opens the next period. The week of the last day stays open,
// as the screens find it. The till keeps between a floor and a ceiling:
// money above the ceiling goes to the bank at the end of a day, and a
// withdrawal comes in before a payment the till could not make.
class CashBook {
  public:
    explicit CashBook(Shop& shop);

    void add(int day, const CashEntry& entry);
    // A payment out of the till, with a withdrawal from the bank first when
    // needed.
    void payOut(int day, const CashEntry& entry);
    // After the last row of a day, open or closed.
    void endOfDay(int day);

    std::int64_t rows() const { return rows_; }

  private:
    void write(int day, const CashEntry& entry);
    void transfer(int day, bool toBank, Money amount);
    void close(int day);
    Money level(int day, std::int64_t reais) const;

    Shop& shop_;
    RowWriter row_;
    int lastClosedDay_;  // the last Saturday before the last day
    std::int64_t period_ = 0;
    Money balance_, credits_, debits_;
    std::int64_t rows_ = 0;
    AccountPath deposit_, withdrawal_;
    std::int64_t cash_ = 0;
};

}  // namespace morven::bench
