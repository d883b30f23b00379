#pragma once

#include <QDate>

#include "child_screen.h"

class QPushButton;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBDateEdit;
class Query;
class Table;
class TTab;

// "Consulta: Tarefas / Pagtos": for a day, the pending tasks and the unpaid
// installments due on it or before (overdue ones included), with the total of
// the installments listed. It only reads; what is listed follows the tasks
// and installments as stored (a task done, an installment paid elsewhere
// leaves the list and the total).
class TFConsTarefaPgto : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFConsTarefaPgto(TTab& tab, QWidget* parent = nullptr);

    Table* TbTarefas = nullptr;
    Query* TbPgto = nullptr;
    DataSource* dsTarefas = nullptr;
    DataSource* dsPgto = nullptr;

    double total() const { return total_; }

  public slots:
    void Button1Click();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    void showDay(const QDate& day);
    void showTotal();

    DBDateEdit* DateEdit1_ = nullptr;
    CurrencyEdit* EditTotal_ = nullptr;
    double total_ = 0;
};

}  // namespace morven
