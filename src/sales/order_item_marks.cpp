#include "order_item_marks.h"

#include <QHelpEvent>
#include <QToolTip>

#include "db_grid.h"
#include "item_stock_notice.h"
#include "minimum_price.h"
#include "sales_colors.h"
#include "stock_notice.h"

namespace morven {

namespace {

// The items' dataset, for a line of the grid (the line being inserted
// included; beyond the lines every value reads empty).
const Dataset* itemsAt(const DBGrid* grid, int row) {
    const Dataset* d = grid->gridModel()->dataset();
    if (!d || !d->isActive() || row < 0) return nullptr;
    return d;
}

Money moneyAt(const Dataset& d, int row, int field) {
    return d.valueAt(row, field).toMoney();  // empty reads 0
}

double numberAt(const Dataset& d, int row, int field) {
    return static_cast<double>(d.valueAt(row, field).toNumber());  // empty reads 0
}

}  // namespace

OrderItemMarks::OrderItemMarks(DBGrid* grid, bool belowMinimum)
    : QStyledItemDelegate(grid), grid_(grid), belowMinimum_(belowMinimum) {}

bool OrderItemMarks::belowMinimum(int row) const {
    const Dataset* d = belowMinimum_ ? itemsAt(grid_, row) : nullptr;
    if (!d) return false;
    const int total = d->fieldIndex(QStringLiteral("VrTotal"));
    const int minimum = d->fieldIndex(QStringLiteral("VrTotalMin"));
    const int qtd = d->fieldIndex(QStringLiteral("Qtd"));
    if (total < 0 || minimum < 0 || qtd < 0) return false;
    return itemBelowMinimum(moneyAt(*d, row, total), moneyAt(*d, row, minimum),
                            numberAt(*d, row, qtd));
}

bool OrderItemMarks::beyondStock(int row) const {
    const Dataset* d = itemsAt(grid_, row);
    return d && itemBeyondStock(*d, row);
}

QString OrderItemMarks::toolTip(int row) const {
    QStringList reasons;
    const Dataset* d = itemsAt(grid_, row);
    if (belowMinimum(row)) {
        const double qtd = numberAt(*d, row, d->fieldIndex(QStringLiteral("Qtd")));
        const Money minimum = moneyAt(*d, row, d->fieldIndex(QStringLiteral("VrTotalMin")));
        reasons << QStringLiteral("Preço mínimo: ") + moneyText(minimumUnitPrice(minimum, qtd));
    }
    if (beyondStock(row)) reasons << stockNoticeText(*itemStockAt(*d, row));
    return reasons.join(QLatin1Char('\n'));
}

void OrderItemMarks::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!isMarked(index.row())) return;
    option->palette.setColor(QPalette::Text, kWarningColor);
    option->palette.setColor(QPalette::HighlightedText, kWarningOnHighlight);
}

bool OrderItemMarks::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString text = toolTip(index.row());
        if (!text.isEmpty()) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace morven
