#include "item_stock_notice.h"

#include "data_source.h"
#include "sales_colors.h"
#include "stock_notice.h"

namespace morven {

void addItemStockField(Dataset& items, Dataset* products) {
    items.addLookupField(kItemStockField, QStringLiteral("CdItem"), products, QStringLiteral("Reg"),
                         QStringLiteral("QtdEstoque"));
}

bool itemsCarryStock(const Dataset& items) {
    return items.hasField(kItemStockField);
}

std::optional<double> itemStockAt(const Dataset& items, int row) {
    // The line being inserted is among the rows, not yet counted.
    if (!itemsCarryStock(items) || !items.isActive() || row < 0) return std::nullopt;
    if (items.valueAt(row, items.fieldIndex(QStringLiteral("CdItem"))).isNull())
        return std::nullopt;
    const Value stock = items.valueAt(row, items.fieldIndex(kItemStockField));
    return stock.isNull() ? 0.0 : static_cast<double>(stock.toNumber());
}

bool itemBeyondStock(const Dataset& items, int row) {
    const std::optional<double> stock = itemStockAt(items, row);
    if (!stock) return false;
    const Value qtd = items.valueAt(row, items.fieldIndex(QStringLiteral("Qtd")));
    return !qtd.isNull() && exceedsStock(static_cast<double>(qtd.toNumber()), *stock);
}

ItemStockNotice::ItemStockNotice(DataSource* items, Dataset* products, QWidget* parent)
    : QLabel(parent), items_(items) {
    setObjectName(QStringLiteral("LabelEstoque"));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));
    setText(stockNoticeText(0));
    setMinimumWidth(sizeHint().width() + fontMetrics().horizontalAdvance(QStringLiteral("0.000")));
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);
    setVisible(false);
    connect(items, &DataSource::dataChanged, this, &ItemStockNotice::refresh);
    connect(items, &DataSource::stateChanged, this, &ItemStockNotice::refresh);
    connect(items, &DataSource::rowsChanged, this, &ItemStockNotice::refresh);
    if (products) connect(products, &Dataset::rowsChanged, this, &ItemStockNotice::refresh);
}

void ItemStockNotice::refresh() {
    const Dataset* items = items_ ? items_->dataset() : nullptr;
    const int row = items ? items->recNo() - 1 : -1;
    const bool beyond = items && itemBeyondStock(*items, row);
    if (beyond) setText(stockNoticeText(*itemStockAt(*items, row)));
    setVisible(beyond);
}

}  // namespace morven
