#pragma once

#include <cstdint>
#include <vector>

#include "command.h"
#include "value.h"

namespace morven {

class Connection;

// Gives the products that have no last purchase cost (VrUltCp empty; a cost
// of 0 is a cost) one of 40% of their stored sale price, all together or
// none. filled() tells how many products got one, and so does the activity
// log.
class LastPurchaseFill : public Command {
  public:
    LastPurchaseFill(Connection& connection, std::vector<std::int64_t> products)
        : Command(connection), products_(std::move(products)) {}

    int filled() const { return filled_; }

  protected:
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::vector<std::int64_t> products_;
    int filled_ = 0;
};

}  // namespace morven
