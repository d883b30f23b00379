#pragma once

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QWidget;

namespace morven {

class CashBookQueries;
class CurrencyEdit;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class FormBuilder;
class ScreenRegistry;
class TTab;

// The boxes of one cash-book row, bound to the open rows of the cash book:
// date, document, description, remark, the three accounts, the payment
// method, the entry kind, credit and debit. With a registry the "+" labels
// open the chart of accounts and the payment-method register; without one
// they only carry the hand cursor. Read-only boxes take no input.
struct CashRowBoxes {
    CashRowBoxes(QWidget* screen, CashBookQueries& queries, TTab& tab, ScreenRegistry* registry,
                 bool readOnly);

    QGroupBox* box = nullptr;
    DBDateEdit* data = nullptr;
    DBEdit* doc = nullptr;
    DBEdit* historico = nullptr;
    DBEdit* obs = nullptr;
    std::array<DBLookupComboBox*, 3> conta;
    std::array<QLabel*, 3> contaLabel;
    DBLookupComboBox* formaPagto = nullptr;
    QLabel* formaPagtoLabel = nullptr;
    DBLookupComboBox* kind = nullptr;
    CurrencyEdit* credit = nullptr;
    CurrencyEdit* debit = nullptr;

  private:
    void makeAccounts(FormBuilder& form, CashBookQueries& queries, ScreenRegistry* registry);
    void layOut(QWidget* screen, FormBuilder& form);
    void makeReadOnly();
};

}  // namespace morven
