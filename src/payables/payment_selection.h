#pragma once

#include <QDate>
#include <QString>
#include <utility>

namespace morven {

// Which installments a query lists by their state.
enum class PaymentState { All, Paid, Open };

// The due-date range of a month item of the queries' "Mês" list for a year:
// item 0 "Geral" is the whole year, items 1 to 12 the months.
std::pair<QDate, QDate> monthRange(int year, int item);

// The selection line of the queries: "Where " and the conditions joined by
// " and " — the screen's key (empty for none, a column and a stored code), the
// due-date range as database date literals, the state.
QString selectionLine(const QString& keyColumn, qint64 key, const QDate& start, const QDate& end,
                      PaymentState state, bool leadingZeros);

// The month names of the "Mês" list, "Geral" first.
QStringList monthItems();

}  // namespace morven
