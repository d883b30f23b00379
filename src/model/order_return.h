#pragma once

#include <cstdint>

#include "command.h"
#include "value.h"

namespace morven {

// The return of a concluded, unpaid order to its seller: the quantity of
// every item the conclusion wrote off (BaixaEstoque) goes back into its
// product's stock (relative to the stock stored now), the items are no
// longer marked as written off, and the order is open
// again (Concluido false). The items keep their date and profit; the next
// conclusion writes them again. All of it is stored together or not at all.
// An order that another copy of the program received or returned meanwhile is
// refused, so that its stock never comes back twice. The activity log gets
// the order and the items whose stock came back.
class OrderReturn : public Command {
  public:
    OrderReturn(Connection& connection, std::int64_t order);

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t order_;
    int returned_ = 0;
};

}  // namespace morven
