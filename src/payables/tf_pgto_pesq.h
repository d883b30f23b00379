#pragma once

#include "payment_agenda.h"

namespace morven {

// "Consulta Agenda de Pagamentos": every creditor's installments by due-date
// month (picking a month or a state runs it) or range ("Pesquisa Data").
class TFPgtoPesq : public PaymentAgenda {
    Q_OBJECT

  public:
    explicit TFPgtoPesq(TTab& tab, QWidget* parent = nullptr);

  public slots:
    void ToolButton1Click() { Button2Click(); }

  protected:
    bool screenKey(QString& column, qint64& key) override;
};

}  // namespace morven
