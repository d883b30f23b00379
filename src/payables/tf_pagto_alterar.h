#pragma once

#include "child_screen.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace morven {

class DataSource;
class DBGrid;
class DBLookupComboBox;
class Query;
class RadioGroup;
class ScreenRegistry;
class Table;
class TTab;

// "Pagamentos Alterações": corrects open or paid installments in place
// (document, creditor, accounts, payment method, number, value, dates,
// remark); payments are neither recorded nor undone here.
class TFPagtoAlterar : public ChildScreen {
    Q_OBJECT

  public:
    TFPagtoAlterar(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* TbPagtos = nullptr;
    DataSource* dsTbPagto = nullptr;

  public slots:
    void LookupConta1Click();
    void LookupConta2Click();
    void LookupConta2Enter();
    void LookupConta3Enter();
    void Button1Click();
    void Button2Click();
    void RadioGroup1Click();
    void DBGrid1KeyDown();

  protected:
    void FormClose() override;

  private:
    void buildControls(ScreenRegistry* registry);
    // The current installment's boxes.
    QGroupBox* buildEntry(ScreenRegistry* registry);
    // "Lista de Contas": the grid edited in place, its navigator, the sort,
    // the refresh, the state filter and the count.
    QGroupBox* buildList();
    QHBoxLayout* buildListFoot();
    void showCount();

    TTab& tab_;
    DBLookupComboBox* LookupConta1_ = nullptr;
    DBLookupComboBox* LookupConta2_ = nullptr;
    DBLookupComboBox* LookupConta3_ = nullptr;
    DBGrid* DBGrid1_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    RadioGroup* RadioGroup1_ = nullptr;
    QLabel* Panel1_ = nullptr;
};

}  // namespace morven
