#pragma once

#include <QColor>

namespace morven {

class DBGrid;

// The colours the product lists share: light blue search boxes, the sale
// price in green on light green, the stock in blue on light lavender.
namespace product_colors {
inline const QColor kSearchBox(234, 244, 255);
inline const QColor kPriceBack(244, 255, 244);
inline const QColor kPriceText(0, 128, 0);
inline const QColor kStockBack(244, 244, 255);
inline const QColor kStockText(0, 0, 255);
}  // namespace product_colors

// Paints a grid column as the sale price or the stock column.
void stylePriceColumn(DBGrid& grid, int column);
void styleStockColumn(DBGrid& grid, int column);

}  // namespace morven
