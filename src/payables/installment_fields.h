#pragma once

#include <QString>

namespace morven {

class Dataset;
class TTab;

// The display fields the payables screens show beside an installment: the
// creditor's name (Ce_dente), the account names of the three levels
// (Con_ta1, Con_ta2, Con_ta3) and the payment method's name (paymentField),
// looked up in the data module's shared tables.
void addInstallmentLookups(Dataset& installments, TTab& tab,
                           const QString& paymentField = QStringLiteral("Pagamento"));

// The calculated field of an installment's amount, Valor + Juros - Desconto
// (empty values count as zero).
void addInstallmentTotal(Dataset& installments, const QString& field, const QString& format);

}  // namespace morven
