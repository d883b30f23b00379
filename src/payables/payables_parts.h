#pragma once

#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace morven {

class Connection;
class Dataset;
class Query;
class DBGrid;
class TTab;

// The installments of "Pagtos" in one state, read from the database without
// the others (the filter keeps a row changed to the other state off the
// list), in due-date order.
Query* makeInstallmentList(Connection* connection, bool paid, QObject* parent);
// Reads the installments of the other state.
void showInstallments(Query& list, bool paid);

// The display fields the payables screens show beside an installment: the
// creditor's name (Ce_dente), the account names of the three levels
// (Con_ta1, Con_ta2, Con_ta3) and the payment method's name (paymentField),
// looked up in the data module's shared tables.
void addInstallmentLookups(Dataset& installments, TTab& tab,
                           const QString& paymentField = QStringLiteral("Pagamento"));

// The calculated field of an installment's amount, Valor + Juros - Desconto
// (empty values count as zero).
void addInstallmentTotal(Dataset& installments, const QString& field, const QString& format);

// The panel "Panel1" that shows how many rows a list holds.
QLabel* makeCountPanel(QWidget* parent);
void showCount(QLabel* panel, Dataset& list);

// Ctrl+Delete in an installment grid: deletes the current row after an
// OK/Cancel confirmation.
void deleteCurrentInstallment(QWidget* screen, Dataset& installments);

}  // namespace morven
