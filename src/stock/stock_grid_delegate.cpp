/*
 * Recolours one grid cell at a time: the base class fills the style option first, then the product
 * at the same row number is read and palette entries are replaced.
 */
#include "stock_grid_delegate.h"

#include "dataset.h"

namespace morven {

StockGridDelegate::StockGridDelegate(Dataset* products, QObject* parent)
    : QStyledItemDelegate(parent), products_(products) {}

void StockGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // View row and record number are taken as equal, so a row past the last record keeps the base
    // colours.
    if (!products_->isActive() || index.row() >= products_->recordCount()) return;
    const int field = products_->fieldIndex(QStringLiteral("AtuEstok"));
    if (field < 0) return;
    const Value checked = products_->valueAt(index.row(), field);
    if (checked.isNull()) return;
    const bool on = checked.toBoolean();
    option->palette.setColor(QPalette::Text, on ? Qt::blue : Qt::black);
    option->palette.setColor(QPalette::Highlight,
                             on ? QColor(215, 253, 215) : QColor(193, 228, 232));
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
}

}  // namespace morven
