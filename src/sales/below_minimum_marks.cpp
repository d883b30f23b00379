/*
 * Colours the grid rows priced below their minimum and shows that minimum as a tooltip. Painting
 * and tooltip both ask isMarked(), which reads the dataset each time, so they agree and follow
 * edits without a cache to refresh.
 */
#include "below_minimum_marks.h"

#include <QHelpEvent>
#include <QToolTip>

#include "db_grid.h"
#include "minimum_price.h"
#include "sales_colors.h"

namespace morven {

namespace {

Money moneyAt(const Dataset& d, int row, int field) {
    return d.valueAt(row, field).toMoney();  // empty reads 0
}

}  // namespace

// The grid is also the Qt parent, so it deletes this delegate along with itself. It must not be
// null.
BelowMinimumMarks::BelowMinimumMarks(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

bool BelowMinimumMarks::isMarked(int row) const {
    const Dataset* d = grid_->gridModel()->dataset();
    // The view's row is used directly as the dataset's row, so a closed or shorter dataset has to
    // be ruled out first.
    if (!d || !d->isActive() || row < 0 || row >= d->recordCount()) return false;
    const int total = d->fieldIndex(QStringLiteral("VrTotal"));
    const int minimum = d->fieldIndex(QStringLiteral("VrTotalMin"));
    const int qtd = d->fieldIndex(QStringLiteral("Qtd"));
    // A dataset lacking one of the three columns simply gets no marks.
    if (total < 0 || minimum < 0 || qtd < 0) return false;
    return itemBelowMinimum(moneyAt(*d, row, total), moneyAt(*d, row, minimum),
                            static_cast<double>(d->valueAt(row, qtd).toNumber()));
}

QString BelowMinimumMarks::toolTip(int row) const {
    // Passing this test also proves that the dataset, row and columns used below exist.
    if (!isMarked(row)) return {};
    const Dataset* d = grid_->gridModel()->dataset();
    const auto qtd = d->valueAt(row, d->fieldIndex(QStringLiteral("Qtd"))).toNumber();
    const Money minimum = moneyAt(*d, row, d->fieldIndex(QStringLiteral("VrTotalMin")));
    return QStringLiteral("Preço mínimo: ") +
           moneyText(minimumUnitPrice(minimum, static_cast<double>(qtd)));
}

void BelowMinimumMarks::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    // The base call must come first, because it fills the option from the model and could
    // overwrite the colours.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!isMarked(index.row())) return;
    option->palette.setColor(QPalette::Text, kWarningColor);
    // Selected cells are drawn with this role instead of Text.
    option->palette.setColor(QPalette::HighlightedText, kWarningOnHighlight);
}

bool BelowMinimumMarks::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString text = toolTip(index.row());
        if (!text.isEmpty()) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    // Unmarked rows and other events keep the standard behaviour, including the model's own
    // tooltip.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace morven
