#pragma once

#include <QString>
#include <cstdint>

#include "command.h"

namespace morven {

class Connection;
class Table;

// Why an account of the chart (level 1, 2 or 3) may not be deleted: it has
// accounts under it, or cash-book rows, payable installments or staff members
// are classified under it, and deleting it would leave them pointing at
// nothing. An empty text when it may be deleted.
QString accountDeletionRefusal(Connection& connection, int level, std::int64_t code,
                               const QString& name);

// Deletes the current account of a level's table. The refusal is checked
// again inside the deletion's transaction, so that a row classified under the
// account by another copy of the program after the user confirmed still
// keeps it. The activity log gets the level and the name of the account.
class AccountDeletion : public Command {
  public:
    AccountDeletion(Connection& connection, Table& accounts, int level);

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    Table& accounts_;
    int level_;
    std::int64_t code_;
    QString name_;
};

}  // namespace morven
