#pragma once

#include "payment_agenda.h"

namespace morven {

class DBLookupComboBox;

// "Consulta Agenda de Pagamentos por Fornecedor": the installments of the
// creditor picked in "Cedente", by due-date month or range.
class TFPagtoPesqFornec : public PaymentAgenda {
    Q_OBJECT

  public:
    explicit TFPagtoPesqFornec(TTab& tab, QWidget* parent = nullptr);

  protected:
    bool screenKey(QString& column, qint64& key) override;

  private:
    DBLookupComboBox* DBLookupCedente_ = nullptr;
};

}  // namespace morven
