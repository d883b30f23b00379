#pragma once

#include <QLabel>
#include <QPointer>
#include <optional>

#include "dataset.h"

namespace morven {

class DataSource;

// The stock of an order item's product, as a lookup field of the items
// (CdItem → Produtos.Reg → QtdEstoque). The order screen adds it when the
// shop wants to be told of a sale beyond the stock.
inline const QString kItemStockField = QStringLiteral("Esto_que");
void addItemStockField(Dataset& items, Dataset* products);
bool itemsCarryStock(const Dataset& items);
// The stock of the product of the items' line (an empty stock reads 0);
// nothing while the line has no product, or the items carry no stock.
std::optional<double> itemStockAt(const Dataset& items, int row);
// Whether the quantity of the items' line exceeds its product's stock.
bool itemBeyondStock(const Dataset& items, int row);

// The notice beside the item row of the order screen: "Estoque: 2,00" in the
// warning colour while the quantity of the current item (as it is typed, or
// as stored) exceeds its product's stock; hidden otherwise, its place kept.
// It only tells: the item is stored and the order concluded all the same.
class ItemStockNotice : public QLabel {
    Q_OBJECT

  public:
    // items: the order's items; products: the list the stock is looked up
    // in, whose reading again (a sale elsewhere, a purchase) shows here.
    ItemStockNotice(DataSource* items, Dataset* products, QWidget* parent);

    void refresh();

  private:
    QPointer<DataSource> items_;
};

}  // namespace morven
