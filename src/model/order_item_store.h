#pragma once

#include <optional>

#include "command.h"
#include "value.h"

namespace morven {

class Dataset;

// Stores an item of an open order and the order's header with it, in one
// transaction: the item takes the order's customer and seller, then the
// header (and what was typed into it) is stored with its totals recomputed
// from the items as stored, the new item included. Both are written through
// the datasets that show them, so that their own rules run on the store
// (the amounts of the item, the totals of the header) and their checks
// refuse an order that is no longer open. Any failure leaves nothing written.
//
// The item is the one being entered or edited in the items dataset, or a
// new one of a product (appending).
class OrderItemStore : public Command {
  public:
    OrderItemStore(Connection& connection, Dataset& order, Dataset& items);

    // The item takes its product's manufacturer (CdFatric) and sale price
    // (VrUnitario) as they are now. A price is stored in centavos, as it is
    // shown (an older 40,365 is sold at 40,37).
    void pricedFrom(const Value& manufacturer, const Value& salePrice);
    // A new item is appended: the product (CdItem) in the quantity at the
    // price (in centavos, as shown), with no manufacturer.
    void appending(const Value& product, double quantity, const Value& price);

  protected:
    void run() override;

  private:
    struct Product {
        Value manufacturer;
        Value salePrice;
    };
    struct NewItem {
        Value product;
        double quantity = 0;
        Value price;
    };

    Dataset& order_;
    Dataset& items_;
    std::optional<Product> product_;
    std::optional<NewItem> new_;
};

}  // namespace morven
