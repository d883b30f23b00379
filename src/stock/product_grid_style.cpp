#include "product_grid_style.h"

#include "db_grid.h"

namespace morven {

void stylePriceColumn(DBGrid& grid, int column) {
    grid.setColumnBackground(column, product_colors::kPriceBack);
    grid.setColumnTextColor(column, product_colors::kPriceText);
}

void styleStockColumn(DBGrid& grid, int column) {
    grid.setColumnBackground(column, product_colors::kStockBack);
    grid.setColumnTextColor(column, product_colors::kStockText);
}

}  // namespace morven
