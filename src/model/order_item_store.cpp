#include "order_item_store.h"

#include "dataset.h"

namespace morven {

namespace {

// The unit price a customer pays: in centavos, as the product shows it.
Value shownPrice(const Value& price) {
    return price.isNull() ? price : Value::money(price.toMoney().asShown());
}

}  // namespace

OrderItemStore::OrderItemStore(Connection& connection, Dataset& order, Dataset& items)
    : Command(connection), order_(order), items_(items) {
    touching(order).touching(items);
}

void OrderItemStore::pricedFrom(const Value& manufacturer, const Value& salePrice) {
    product_ = Product{manufacturer, salePrice};
}

void OrderItemStore::appending(const Value& product, double quantity, const Value& price) {
    new_ = NewItem{product, quantity, price};
}

void OrderItemStore::run() {
    Command::run();
    if (new_) items_.append();
    items_.field(QStringLiteral("CdCliente"))
        .setValue(order_.field(QStringLiteral("CdCliente")).value());
    items_.field(QStringLiteral("CdVendedor"))
        .setValue(order_.field(QStringLiteral("CdVendedor")).value());
    if (new_) {
        items_.field(QStringLiteral("CdItem")).setValue(new_->product);
        items_.field(QStringLiteral("Qtd")).setAsFloat(new_->quantity);
        items_.field(QStringLiteral("VrUnitario")).setValue(shownPrice(new_->price));
    }
    if (product_) {
        items_.field(QStringLiteral("CdFatric")).setValue(product_->manufacturer);
        items_.field(QStringLiteral("VrUnitario")).setValue(shownPrice(product_->salePrice));
    }
    items_.post();
    // The header's totals are recomputed before every store of it.
    if (!order_.isEditing()) {
        if (order_.isEmpty()) return;
        order_.edit();
    }
    order_.post();
}

}  // namespace morven
