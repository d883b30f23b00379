#pragma once

#include <QStyledItemDelegate>

namespace morven {

class Dataset;

// Paints the stock list by the stock check of each product: blue text for a
// checked product, black for one not checked; the selected row light green
// for a checked product and light blue for another, with black text. A
// product whose check was never set keeps the column colours.
class StockGridDelegate : public QStyledItemDelegate {
  public:
    StockGridDelegate(Dataset* products, QObject* parent);

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    Dataset* products_ = nullptr;
};

}  // namespace morven
