#pragma once

#include "child_screen.h"
#include "installments.h"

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

    Query* TbPagto;
    Table* TbConta1;
    Table* TbConta2;
    Table* TbConta3;
    DataSource* dsPagto;
    DataSource* dsConta1;
    DataSource* dsConta2;
    DataSource* dsConta3;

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
    InstallmentBill typedBill() const;
    QWidget* boxOf(BillRefusal::Box box) const;
    void resetEntry(const QDate& firstDue);
    void showCount();

    TTab& tab_;
    SpinEdit* RxSpin_;
    QLineEdit* EditDoc_;
    DBLookupComboBox* LookupFornecedor_;
    DBLookupComboBox* LookupConta1_;
    DBLookupComboBox* LookupConta2_;
    DBLookupComboBox* LookupConta3_;
    DBLookupComboBox* LookupFormaPgto_;
    DBDateEdit* DateEdit1_;
    DBDateEdit* DateEdit2_;
    DBDateEdit* DateEdit3_;
    CurrencyEdit* RxCalcEdit1_;
    CurrencyEdit* CurrencyEdit2_;
    QLineEdit* EditObs_;
    RadioGroup* RadioGroup1_;
    QPushButton* Button1_;
    DBGrid* DBGrid1_;
    QLabel* Panel1_;
};

}  // namespace morven
