#pragma once

#include <QString>
#include <cstdint>

#include "command.h"
#include "value.h"

namespace morven {

class Connection;

// Posts an open purchase to stock, all of it or nothing: each item, first to
// last, adds its quantity to the stock stored now (changeStock, which also
// sets the stock value and the low-stock flag from the stored row) and gives
// the product its sale and minimum prices, the quantity and unit cost of this
// last purchase, the purchase's supplier and date; several items of one
// product add up, and the last of them leaves its prices. The purchase is
// then marked as posted (Estok). A purchase without items, or one already
// posted (by another copy of the program), is refused. The activity log gets
// the purchase's number, its supplier and its items.
class PurchaseConclusion : public Command {
  public:
    PurchaseConclusion(Connection& connection, std::int64_t purchase);

    static QString noItemsText() { return QStringLiteral("Não Exite Dados para Lançamento!"); }

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t purchase_;
    qint64 items_ = 0;
    QString supplier_;
};

// The work of the conclusion without its checks, inside the caller's
// transaction (the demonstration shop, the benchmark's generated purchases).
void postPurchase(Connection& connection, std::int64_t purchase);

}  // namespace morven
