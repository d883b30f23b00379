#pragma once

#include "child_screen.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QToolButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBDateEdit;
class DBGrid;
class DBNavigator;
class FormBuilder;
class Query;
class RecordEditor;
class ScreenRegistry;
class Table;
class TTab;

// "Baixa de Contas a Pagar ( - )": the open installments by due date; an
// installment saved with a payment date is paid and its amount debited in
// the cash book, both in one command.
class TFPagtoBaixa : public ChildScreen {
    Q_OBJECT

  public:
    TFPagtoBaixa(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* TbPgto = nullptr;
    Query* QryTotal = nullptr;
    DataSource* DsPgto = nullptr;
    DataSource* dsTotal = nullptr;

  public slots:
    void DsPgtoDataChange();
    void DBDateEdit4Exit();
    void ButSalvarClick();
    void ButCancelarClick();
    void TbPgtoAfterPost();
    void ButNovoClick();
    void DBGrid1KeyDown();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    // The installment's boxes: what it is, its amounts and dates, its remark.
    QGroupBox* buildEntry();
    void placeInstallment(FormBuilder& form, QGridLayout* grid);
    void placeAmounts(FormBuilder& form, QGridLayout* grid);
    void showCount();
    QWidget* boxOf(int box) const;

    TTab& tab_;
    ScreenRegistry* registry_ = nullptr;
    RecordEditor* editor_ = nullptr;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    CurrencyEdit* EditValor_ = nullptr;
    CurrencyEdit* EditJuros_ = nullptr;
    CurrencyEdit* EditDesconto_ = nullptr;
    DBDateEdit* DBDateEdit3_ = nullptr;
    DBDateEdit* DBDateEdit4_ = nullptr;
    DBGrid* DBGrid1_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    QLabel* Panel1_ = nullptr;
};

}  // namespace morven
