#pragma once

#include <memory>

#include "child_screen.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;

namespace morven {

class CashBookQueries;
struct CashRowBoxes;
class CurrencyEdit;
class DBDateEdit;
class DBLookupComboBox;
class SpinEdit;
class TTab;

// The cash query "Caixa: Consulta": the confirmed cash rows of a period
// (a month of a year, or any two dates), all of them or only credits or
// debits, of every payment method or of one, with their stored running
// balances, the balance before the first listed row, the sums and the final
// balance; the cash query report; and the recomputation of every confirmed
// balance from zero ("Atu Saldo").
class TFCaixaCons : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFCaixaCons(TTab& tab, QWidget* parent = nullptr);
    ~TFCaixaCons() override;

    CashBookQueries& queries() const { return *queries_; }

  public slots:
    void ComboBox1Change();
    void JvBtnListClick();
    void JvBtnAtuSaldoClick();
    void ToolButton2Click();
    void ToolButton7Click();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QWidget* buildSelection();
    // "Filtrar": all rows, credits only or debits only.
    QGroupBox* buildKindFilter();
    // The totals line, after the list's navigator.
    QHBoxLayout* buildTotals(QWidget* navigator);
    void showBalances();

    TTab& tab_;
    std::unique_ptr<CashBookQueries> queries_;
    std::unique_ptr<CashRowBoxes> row_;
    QComboBox* month_ = nullptr;
    SpinEdit* year_ = nullptr;
    DBDateEdit* from_ = nullptr;
    DBDateEdit* to_ = nullptr;
    DBLookupComboBox* payment_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    CurrencyEdit* startBalance_ = nullptr;
    CurrencyEdit* finalBalance_ = nullptr;
    QLabel* count_ = nullptr;
};

}  // namespace morven
