#pragma once

#include "command.h"
#include "value.h"

namespace morven {

class Connection;

// Clears the stock check of every product marked as checked (AtuEstok false,
// DataAtuEstok empty), all together or none, and sets each one's low-stock
// flag again from its stored quantity and minimum. cleared() tells how many
// products were checked; the activity log gets that number.
class StockCheckClearing : public Command {
  public:
    explicit StockCheckClearing(Connection& connection) : Command(connection) {}

    int cleared() const { return cleared_; }

  protected:
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    int cleared_ = 0;
};

}  // namespace morven
