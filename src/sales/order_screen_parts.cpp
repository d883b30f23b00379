#include "order_screen_parts.h"

#include <QLineEdit>
#include <QPushButton>

#include "db_grid.h"
#include "form_builder.h"
#include "item_stock_notice.h"
#include "order_item_marks.h"

namespace morven {

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (width > 0) e->setFixedWidth(width);
    return e;
}

DBGrid* orderItemsGrid(FormBuilder& form, QAnyStringView name, DataSource* items,
                       bool markBelowMinimum) {
    DBGrid* grid = form.listGrid(name, items,
                                 {{"Cod_Prod", "Cod", 60, Qt::AlignRight},
                                  {"Nome_Item", "Produto", 300},
                                  {"Fabri_cante", "Fabricante", 120},
                                  {"Qtd", "Qtd", 70, Qt::AlignRight},
                                  {"VrUnitario", "Valor Unitario", 95, Qt::AlignRight},
                                  {"VrTotal", "Sub Total", 95, Qt::AlignRight}});
    const Dataset* lines = items ? items->dataset() : nullptr;
    if (markBelowMinimum || (lines && itemsCarryStock(*lines)))
        grid->setItemDelegate(new OrderItemMarks(grid, markBelowMinimum));
    return grid;
}

DBGrid* openOrdersGrid(FormBuilder& form, QAnyStringView name, DataSource* orders) {
    return form.listGrid(name, orders,
                         {{"Cod", "Cod", 60, Qt::AlignRight},
                          {"Data", "Data", 150},
                          {"Nome_Cliente", "Cliente", 280},
                          {"Contato", "Contato", 150},
                          {"VrTotal", "Total", 95, Qt::AlignRight}});
}

}  // namespace morven
