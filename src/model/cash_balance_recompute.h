#pragma once

#include "command.h"
#include "value.h"

namespace morven {

// Recomputes the running balance of every confirmed cash row (Ok true), from
// zero, in the cash book's order (Data, then Cod): each row's Saldo becomes
// the sum of the credits minus the debits up to and including it. Open and
// deleted rows are left alone. All the balances are stored together or none;
// the activity log gets the rows read and rewritten.
class CashBalanceRecompute : public Command {
  public:
    explicit CashBalanceRecompute(Connection& connection) : Command(connection) {}

    // Rows confirmed, and rows whose stored balance was different (rewritten).
    int rowsRead() const { return read_; }
    int rowsRewritten() const { return rewritten_; }

  protected:
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    int read_ = 0;
    int rewritten_ = 0;
};

}  // namespace morven
