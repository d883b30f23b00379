#pragma once

#include <cstdint>

#include "command.h"
#include "value.h"

namespace morven {

// Removes an open order (a quote) with all its items, in one transaction.
// An open order has not touched the stock, so nothing else changes. Refused
// when the order is no longer open: another copy of the program concluded
// (or removed) it meanwhile, and a concluded sale is never removed here.
// The activity log gets its number, its items and its total.
class QuoteRemoval : public Command {
  public:
    QuoteRemoval(Connection& connection, std::int64_t order);

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t order_;
    int items_ = 0;
    Money total_;
};

}  // namespace morven
