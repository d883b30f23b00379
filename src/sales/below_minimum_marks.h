#pragma once

#include <QStyledItemDelegate>

namespace morven {

class DBGrid;

// Marks the lines of an order items grid whose sub-total (VrTotal) is below
// their minimum total (VrTotalMin): their text in the warning colour and a
// tooltip with the minimum unit price. Installed on the grid it marks.
class BelowMinimumMarks : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit BelowMinimumMarks(DBGrid* grid);

    bool isMarked(int row) const;
    // "Preço mínimo: R$ 12,34" for a marked line; empty for the others.
    QString toolTip(int row) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    DBGrid* grid_ = nullptr;
};

}  // namespace morven
