#pragma once

#include "child_screen.h"

class QLabel;
class QToolButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBDateEdit;
class DBGrid;
class DBNavigator;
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

    Query* TbPgto;
    Query* QryTotal;
    DataSource* DsPgto;
    DataSource* dsTotal;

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
    QWidget* boxOf(int box) const;

    TTab& tab_;
    ScreenRegistry* registry_;
    RecordEditor* editor_ = nullptr;
    QToolButton* ButNovo_;
    QToolButton* ButCancelar_;
    QToolButton* ButSalvar_;
    CurrencyEdit* EditValor_;
    CurrencyEdit* EditJuros_;
    CurrencyEdit* EditDesconto_;
    DBDateEdit* DBDateEdit3_;
    DBDateEdit* DBDateEdit4_;
    DBGrid* DBGrid1_;
    DBNavigator* navigator_;
    QLabel* Panel1_;
};

}  // namespace morven
