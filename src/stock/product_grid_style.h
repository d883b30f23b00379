#pragma once

#include <QColor>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace morven {

class DataSource;
class DBGrid;
class FormBuilder;

// The colours the product lists share: light blue search boxes, the sale
// price in green on light green, the stock in blue on light lavender; in the
// purchase items the quantity and costs on light green, the prices proposed
// from them on light orange.
namespace product_colors {
inline const QColor kSearchBox(234, 244, 255);
inline const QColor kPriceBack(244, 255, 244);
inline const QColor kPriceText(0, 128, 0);
inline const QColor kStockBack(244, 244, 255);
inline const QColor kStockText(0, 0, 255);
inline const QColor kCostBack(234, 255, 245);
inline const QColor kProposalBack(255, 244, 234);
}  // namespace product_colors

// Paints the grid's column of that field as the sale price or the stock
// column.
void stylePriceColumn(DBGrid& grid, const char* field);
void styleStockColumn(DBGrid& grid, const char* field);

// A search box of a product list: a line edit on the search colour, of a
// fixed width when one is given (0 leaves it free).
QLineEdit* productSearchBox(QWidget* parent, const char* name, int width = 0);

// The items of a purchase as the purchase screens list them: product code
// and name, the quantity and the costs tinted as costs, the sale and minimum
// prices as proposals.
DBGrid* purchaseItemsGrid(FormBuilder& form, const char* name, DataSource* items, int productWidth,
                          int quantityWidth);

}  // namespace morven
