#pragma once

#include <QString>
#include <cstdint>

#include "command.h"

namespace morven {

class Dataset;

// The commands of the consignment screen. Those of the items end with the
// consignment's total (ConsigColab.ValorTot) set again from its items as
// stored, in the same transaction as the change of the items: the total
// also counts what another copy of the program stored meanwhile.

// Removes a consignment by blanking its header (blankConsignment). Refused
// while it still has items: an item added meanwhile by another copy keeps the
// consignment. The activity log gets what the header held.
class ConsignmentRemoval : public Command {
  public:
    ConsignmentRemoval(Connection& connection, std::int64_t consignment);

    static QString hasItemsText();

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t consignment_;
    QString removed_;
};

// Stores the item being entered or edited in the items dataset (posted
// through it, so that its checks run) and the consignment's total with it.
class ConsignmentItemStore : public Command {
  public:
    ConsignmentItemStore(Connection& connection, Dataset& items, std::int64_t consignment);

  protected:
    void run() override;

  private:
    Dataset& items_;
    std::int64_t consignment_;
};

// Removes an item of a consignment by blanking it (blankConsignmentItem) and
// sets the consignment's total again. The activity log gets what the item
// held.
class ConsignmentItemRemoval : public Command {
  public:
    ConsignmentItemRemoval(Connection& connection, std::int64_t consignment, std::int64_t item);

  protected:
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t consignment_;
    std::int64_t item_;
    QString removed_;
};

// Sets the consignment's total again from its items as stored.
class ConsignmentTotalRecompute : public Command {
  public:
    ConsignmentTotalRecompute(Connection& connection, std::int64_t consignment);

  protected:
    void run() override;

  private:
    std::int64_t consignment_;
};

}  // namespace morven
