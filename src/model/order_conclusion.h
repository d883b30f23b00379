#pragma once

#include <QDateTime>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "command.h"
#include "value.h"

namespace morven {

// Concludes an open order, turning the quote into a sale, all in one
// transaction:
//  - every item gets the order's customer and seller, the date of the
//    conclusion (no time), its amounts again (VrTotal from its stored unit
//    price, VrTotalMin from the product's minimum price now), its profit
//    VrLuc = VrTotal − the product's last purchase cost × Qtd (no cost
//    counts as 0) and is marked written off (BaixaEstoque);
//  - the order gets the moment of conclusion, Concluido and its totals from
//    the items as stored;
//  - each item's quantity is taken out of its product's stock relative to
//    the stock stored (changeStock), which keeps the stock value and the
//    low-stock flag.
// A header being edited in the dataset given to storingEdits (a discount
// typed on the order screen) is stored first, inside the same transaction,
// after the steps given with doing(). The checks refuse an order that no
// longer is open (concluded or removed by another copy meanwhile), one
// without items and one without a payment method. Any failure leaves
// nothing written. The activity log gets the order's number, its items and
// its total.
class OrderConclusion : public Command {
  public:
    enum class Pass { Items, Stock };
    // Told of each item as the pass reaches it: its ordinal (1 for the
    // first) and the number of items.
    using Progress = std::function<void(Pass pass, int ordinal, int count)>;

    OrderConclusion(Connection& connection, std::int64_t order, const QDateTime& now);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    // The dataset that shows the order's header: what is typed into it is
    // stored with the conclusion, and it shows the stored order after it.
    void storingEdits(Dataset& header);

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    struct Item {
        std::int64_t cod;
        std::int64_t product;
        double qtd;
    };
    std::vector<Item> storedItems();
    void stampItem(const Item& item, const Value& customer, const Value& seller);
    void concludeHeader(const Value& discount, const Value& freight);
    void tell(Pass pass, int ordinal, int count) const;

    std::int64_t order_;
    QDateTime now_;
    Progress progress_;
    QPointer<Dataset> header_;
    int itemCount_ = 0;
    Money total_;
};

}  // namespace morven
