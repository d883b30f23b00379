#pragma once

class QGroupBox;
class QLabel;
class QWidget;

namespace morven {

class CashBookQueries;
class CurrencyEdit;
class DBDateEdit;

// The "Período" panel of the cash movement and closing screens, each box
// under its caption: the current period's start date and opening balance,
// the credit and debit sums of the rows summed, the final balance and the
// number of rows listed, all read-only. With a closing date, its box
// ("Data Final", not bound to a row) follows the start date.
struct CashPeriodPanel {
    enum class ClosingDate { None, Shown };

    CashPeriodPanel(QWidget* screen, CashBookQueries& queries,
                    ClosingDate closing = ClosingDate::None);

    QGroupBox* box = nullptr;
    DBDateEdit* start = nullptr;
    DBDateEdit* closingDate = nullptr;
    CurrencyEdit* finalBalance = nullptr;
    QLabel* count = nullptr;
};

}  // namespace morven
