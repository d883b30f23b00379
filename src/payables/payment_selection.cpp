/*
 * Turns the choices made on a query screen into dates and SQL text. A position in monthItems goes
 * to monthRange, and the resulting range goes to selectionLine, which builds the Where line.
 */
#include "payment_selection.h"

#include <QStringList>

#include "dates.h"

namespace morven {

// Items above 12 have no valid date, so callers pass an index of monthItems. Item 4 of 2023 gives
// 1 to 30 April.
std::pair<QDate, QDate> monthRange(int year, int item) {
    if (item <= 0) return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const QDate start(year, item, 1);
    // The last day of February comes from 31 January plus one month.
    if (item == 2) return {start, Dates::addMonths(QDate(year, 1, 31), 1)};
    return {start, QDate(year, item, start.daysInMonth())};
}

// Both ends of the range are included. Column CdCedente, key 7 and state Open give "Where
// CdCedente = 7 and DataVcto >= ... and DataVcto <= ... and PgtoOk = False"; state All adds no
// condition.
QString selectionLine(const QString& keyColumn, qint64 key, const QDate& start, const QDate& end,
                      PaymentState state, bool leadingZeros) {
    QStringList conditions;
    // Only codes and dates the screen holds go into the text, never typing.
    if (!keyColumn.isEmpty())
        conditions << keyColumn + QStringLiteral(" = ") + QString::number(key);
    conditions << QStringLiteral("DataVcto >= ") + DataSql(start, leadingZeros)
               << QStringLiteral("DataVcto <= ") + DataSql(end, leadingZeros);
    if (state == PaymentState::Paid) conditions << QStringLiteral("PgtoOk = True");
    if (state == PaymentState::Open) conditions << QStringLiteral("PgtoOk = False");
    return QStringLiteral("Where ") + conditions.join(QStringLiteral(" and "));
}

// The order is fixed, as monthRange takes the position as the month number.
QStringList monthItems() {
    return {QStringLiteral("Geral"),    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
            QStringLiteral("Março"),    QStringLiteral("Abril"),   QStringLiteral("Maio"),
            QStringLiteral("Junho"),    QStringLiteral("Julho"),   QStringLiteral("Agosto"),
            QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
            QStringLiteral("Dezembro")};
}

}  // namespace morven
