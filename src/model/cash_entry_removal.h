#pragma once

#include <QString>
#include <cstdint>

#include "command.h"

namespace morven {

class Connection;

// A deletion of one open cash row (a credit or a debit not yet confirmed).
// Its check, inside the transaction, refuses a row that is no longer open:
// confirmed by a closing, or deleted, in another copy of the program. The
// activity log gets the row's date, kind, amount and description.
class OpenCashEntryDeletion : public Command {
  public:
    std::int64_t cod() const { return cod_; }

  protected:
    OpenCashEntryDeletion(Connection& connection, std::int64_t cod);
    QString validate() override;
    std::optional<Activity> activity() const override;
    // Runs the statement on the row and throws DataError unless it changed
    // exactly that row.
    void changeRow(const QString& sql);

  private:
    std::int64_t cod_;
    QString removed_;
};

// Deletes an open cash row by blanking it in place: no date, document and
// description "0", no remark, accounts and payment method 0, kind 1 (deleted),
// no amounts and no balance, still open. Such a row is never listed nor
// summed again.
class CashEntryBlanking : public OpenCashEntryDeletion {
  public:
    CashEntryBlanking(Connection& connection, std::int64_t cod);

  protected:
    void run() override;
};

// Removes an open cash row from the table outright.
class CashEntryRemoval : public OpenCashEntryDeletion {
  public:
    CashEntryRemoval(Connection& connection, std::int64_t cod);

  protected:
    void run() override;
};

QString cashEntryNotOpenText();

}  // namespace morven
