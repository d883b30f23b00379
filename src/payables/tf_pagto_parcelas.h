#pragma once

#include "child_screen.h"
#include "installments.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBDateEdit;
class DBGrid;
class DBLookupComboBox;
class Query;
class RadioGroup;
class ScreenRegistry;
class SpinEdit;
class Table;
class TTab;

// "Laçamento de Contas a Vencer": a bill entered once and written as one
// open installment per period ("Lançar"), with the list of the open
// installments by due date.
class TFPagtoParcelas : public ChildScreen {
    Q_OBJECT

  public:
    TFPagtoParcelas(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* TbPagto = nullptr;
    Table* TbConta1 = nullptr;
    Table* TbConta2 = nullptr;
    Table* TbConta3 = nullptr;
    DataSource* dsPagto = nullptr;
    DataSource* dsConta1 = nullptr;
    DataSource* dsConta2 = nullptr;
    DataSource* dsConta3 = nullptr;

  public slots:
    void RxSpinChange();
    void DateEdit2Exit();
    void RadioGroup1Click();
    void LookupConta1Click();
    void LookupConta2Click();
    void Button1Click();
    void DBGrid1KeyDown();

  protected:
    void FormClose() override;

  private:
    void buildControls(ScreenRegistry* registry);
    // The boxes of the bill, not bound to a row, in the order of entry.
    void makeEntryBoxes();
    QGroupBox* layOutEntry(ScreenRegistry* registry);
    InstallmentBill typedBill() const;
    QWidget* boxOf(BillRefusal::Box box) const;
    void resetEntry(const QDate& firstDue);
    void showCount();

    // Held as a reference, so the TTab must outlive this screen, and the screen cannot be rebound
    // to another one.
    TTab& tab_;
    SpinEdit* RxSpin_ = nullptr;
    QLineEdit* EditDoc_ = nullptr;
    DBLookupComboBox* LookupFornecedor_ = nullptr;
    DBLookupComboBox* LookupConta1_ = nullptr;
    DBLookupComboBox* LookupConta2_ = nullptr;
    DBLookupComboBox* LookupConta3_ = nullptr;
    DBLookupComboBox* LookupFormaPgto_ = nullptr;
    DBDateEdit* DateEdit1_ = nullptr;
    DBDateEdit* DateEdit2_ = nullptr;
    DBDateEdit* DateEdit3_ = nullptr;
    CurrencyEdit* RxCalcEdit1_ = nullptr;
    CurrencyEdit* CurrencyEdit2_ = nullptr;
    QLineEdit* EditObs_ = nullptr;
    RadioGroup* RadioGroup1_ = nullptr;
    QPushButton* Button1_ = nullptr;
    DBGrid* DBGrid1_ = nullptr;
    QLabel* Panel1_ = nullptr;
};

}  // namespace morven
