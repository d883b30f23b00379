#pragma once

#include <QString>
#include <initializer_list>

class QObject;

namespace morven {

class Connection;
class Query;

// The condition line ("Where ...") of the payables' queries of "Pagtos",
// the one a selection replaces.
constexpr int kWhereLine = 2;

// The installments of "Pagtos" in one state, read from the database without
// the others (the filter keeps a row changed to the other state off the
// list), in due-date order.
Query* makeInstallmentList(Connection* connection, bool paid, QObject* parent);
// Reads the installments of the other state.
void showInstallments(Query& list, bool paid);

// The sums of the open installments, Sum(Valor), Sum(Juros) and
// Sum(Desconto), and their calculated "Total" (value plus interest minus
// discount, ",0.00").
Query* makeInstallmentSums(Connection* connection, QObject* parent);

// Reads the queries again, in the order given, on one condition line.
void selectInstallments(const QString& line, std::initializer_list<Query*> queries);

}  // namespace morven
