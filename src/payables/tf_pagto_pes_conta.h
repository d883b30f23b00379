#pragma once

#include "child_screen.h"

class QGroupBox;
class QLabel;

namespace morven {

class DataSource;
class DBDateEdit;
class DBLookupComboBox;
class Query;
class RadioGroup;
class Table;
class TTab;

// "Consulta de Pagamentos / Contas": the installments of one account, of the
// level whose button is pressed, due between two dates, open, paid or all.
// Picking another account or state empties the list until the next run.
class TFPagtoPesConta : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFPagtoPesConta(TTab& tab, QWidget* parent = nullptr);

    Table* TbConta1 = nullptr;
    Table* TbConta2 = nullptr;
    Table* TbConta3 = nullptr;
    Query* QryPagtos = nullptr;
    Query* QryTotal = nullptr;
    DataSource* dsPagtos = nullptr;
    DataSource* dsTotal = nullptr;

  public slots:
    void LookupConta1Click();
    void LookupConta2Click();
    void LookupConta3Click();
    void RadioGroup1Click();
    void Button1Click() { runLevel(1); }
    void Button2Click() { runLevel(2); }
    void Button3Click() { runLevel(3); }

  protected:
    void FormClose() override;

  private:
    void buildControls();
    // The three account levels with their buttons, the dates and the state.
    QGroupBox* buildSelection();
    void closeList();
    void runLevel(int level);

    TTab& tab_;
    DBLookupComboBox* LookupConta1_ = nullptr;
    DBLookupComboBox* LookupConta2_ = nullptr;
    DBLookupComboBox* LookupConta3_ = nullptr;
    DBDateEdit* Date1_ = nullptr;
    DBDateEdit* Date2_ = nullptr;
    RadioGroup* RadioGroup1_ = nullptr;
    QLabel* Panel1_ = nullptr;
    QLabel* StatusPanel2_ = nullptr;
};

}  // namespace morven
