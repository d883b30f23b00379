#pragma once

#include <QSize>

class QWidget;

namespace morven {

class DataSource;
class DBGrid;
class DBNavigator;

// What differs between the screens' lists of cash-book rows.
struct CashColumns {
    int historicoWidth = 0;
    const char* paymentTitle = "";  // the payment method's column
    bool withBalance = false;       // the running balance after the amounts
};

// The list of cash-book rows of a screen: a read-only grid "its name" with
// the columns Data, Doc, Historico, Obs, the payment method, Credito (green)
// and Debito (maroon), and Saldo when asked; and its navigator
// "DBNavigator1" with first, prior, next and last.
struct CashRowList {
    CashRowList(QWidget* screen, DataSource* rows, const char* gridName, const CashColumns& columns,
                QSize minimum);

    DBGrid* grid = nullptr;
    DBNavigator* navigator = nullptr;
};

}  // namespace morven
