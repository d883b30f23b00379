#pragma once

#include <cstdint>
#include <vector>

#include "command.h"
#include "money.h"
#include "value.h"

namespace morven {

// The profit of a sold item as the conclusion of an order records it: the
// item's sub-total less the product's last purchase cost times the quantity,
// worked out in long double and rounded once to money. A cost never set
// counts as 0, so that the whole sub-total is profit.
Money itemProfit(Money subTotal, Money unitCost, double quantity);

// Recomputes the stored profit (VrLuc) of the sold items given by key from
// their products' current last purchase cost (VrUltCp), in one transaction:
// all the items or none. Every value is read inside the transaction from the
// stored rows. An item whose product is no longer stored keeps its profit.
// The activity log gets the items given and written.
class ProfitRecompute : public Command {
  public:
    ProfitRecompute(Connection& connection, std::vector<std::int64_t> itemKeys);

    // The items whose profit was written (after execute()).
    int itemsWritten() const { return written_; }

  protected:
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::vector<std::int64_t> keys_;
    int written_ = 0;
};

}  // namespace morven
