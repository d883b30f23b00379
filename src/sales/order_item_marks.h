#pragma once

#include <QStyledItemDelegate>

namespace morven {

class DBGrid;

// Marks the lines of an order items grid the seller should look at again:
// with the minimum-price warning on, those whose sub-total (VrTotal) is
// below their minimum total (VrTotalMin); when the items carry their
// product's stock (itemsCarryStock), those whose quantity exceeds it. Their
// text in the warning colour and a tooltip saying why, one line per reason.
// Installed on the grid it marks.
class OrderItemMarks : public QStyledItemDelegate {
    Q_OBJECT

  public:
    OrderItemMarks(DBGrid* grid, bool belowMinimum);

    bool isMarked(int row) const { return belowMinimum(row) || beyondStock(row); }
    bool belowMinimum(int row) const;
    bool beyondStock(int row) const;
    // "Preço mínimo: R$ 12,34" and "Estoque: 2,00" for a marked line, each on
    // a line of its own; empty for the others.
    QString toolTip(int row) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    DBGrid* grid_ = nullptr;
    bool belowMinimum_ = true;
};

}  // namespace morven
