#include "product_grid_style.h"

#include <QLineEdit>

#include "db_grid.h"
#include "form_builder.h"

namespace morven {

namespace {

void paintColumn(DBGrid& grid, const char* field, const QColor& back, const QColor& text) {
    const int column = grid.gridModel()->columnOfField(QString::fromLatin1(field));
    if (column < 0) return;
    grid.setColumnBackground(column, back);
    if (text.isValid()) grid.setColumnTextColor(column, text);
}

}  // namespace

void stylePriceColumn(DBGrid& grid, const char* field) {
    paintColumn(grid, field, product_colors::kPriceBack, product_colors::kPriceText);
}

void styleStockColumn(DBGrid& grid, const char* field) {
    paintColumn(grid, field, product_colors::kStockBack, product_colors::kStockText);
}

QLineEdit* productSearchBox(QWidget* parent, const char* name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, product_colors::kSearchBox);
    box->setPalette(p);
    if (width > 0) box->setFixedWidth(width);
    return box;
}

DBGrid* purchaseItemsGrid(FormBuilder& form, const char* name, DataSource* items, int productWidth,
                          int quantityWidth) {
    DBGrid* grid = form.listGrid(name, items,
                                 {{"Cod_Prod", "Cod", 60, Qt::AlignRight},
                                  {"Nome_Item", "Produto", productWidth},
                                  {"Qtd", "Qtd", quantityWidth, Qt::AlignRight},
                                  {"VrUnit", "Valor Unitario", 90, Qt::AlignRight},
                                  {"VrTotal", "Valor Total", 90, Qt::AlignRight},
                                  {"VrVenda", "Valor Venda", 90, Qt::AlignRight},
                                  {"VrMin", "Valor Minimo", 90, Qt::AlignRight}});
    for (const char* cost : {"Qtd", "VrUnit", "VrTotal"})
        paintColumn(*grid, cost, product_colors::kCostBack, QColor());
    for (const char* proposal : {"VrVenda", "VrMin"})
        paintColumn(*grid, proposal, product_colors::kProposalBack, QColor());
    return grid;
}

}  // namespace morven
