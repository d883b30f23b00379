#pragma once

#include <QString>
#include <memory>

namespace morven {

class Dataset;
class Report;

// "Visualização Contas à Pagar": the installments of a query screen's list
// (fields Doc, Ce_dente, Parcela, the payment method's name, DataVcto,
// DataPgto and the amount), one line each, and the sum of the amounts. The
// company's name and address head every page; titleLabel is the line under
// the report's title.
std::unique_ptr<Report> payablesPrintout(Dataset* list, Dataset* company, const QString& titleLabel,
                                         const QString& paymentField, const QString& amountField);

}  // namespace morven
