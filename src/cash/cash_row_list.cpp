#include "cash_row_list.h"

#include <QColor>

#include "db_grid.h"
#include "db_navigator.h"
#include "form_builder.h"

namespace morven {

CashRowList::CashRowList(QWidget* screen, DataSource* rows, const char* gridName,
                         const CashColumns& c, QSize minimum) {
    const int amount = c.withBalance ? 70 : 100;
    FormBuilder form(screen, rows);
    grid = form.listGrid(gridName, rows,
                         {{"Data", "Data", 80},
                          {"Doc", "Doc", 60},
                          {"Historico", "Historico", c.historicoWidth},
                          {"Obs", "Obs", c.withBalance ? 165 : 190},
                          {"Forma_Pagto", c.paymentTitle, 70},
                          {"Credito", "Credito", amount, Qt::AlignRight, QColor(0, 0x80, 0)},
                          {"Debito", "Debito", amount, Qt::AlignRight, QColor(0x80, 0, 0)}},
                         minimum);
    if (c.withBalance) grid->addColumns({{"Saldo", "Saldo", 100, Qt::AlignRight}});

    navigator = new DBNavigator(screen);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(rows);
}

}  // namespace morven
