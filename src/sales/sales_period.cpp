#include "sales_period.h"

#include <QComboBox>

#include "dates.h"

namespace morven {

QStringList periodMonths() {
    return {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
            QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
            QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
            QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
}

void fillPeriodMonths(QComboBox* box) {
    box->addItems(periodMonths());
    box->setCurrentIndex(-1);  // nothing chosen at start
}

std::pair<QDate, QDate> monthPeriod(int month, int startYear, int endYear) {
    // The shop's month table closes February on the 28th, leap years included.
    static constexpr int kLastDay[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return {QDate(startYear, month, 1), QDate(endYear, month, kLastDay[month - 1])};
}

QString periodCondition(const QString& field, const QDate& first, const QDate& last,
                        bool leadingZeros) {
    return QStringLiteral("%1 >= %2 and %1 < %3")
        .arg(field, DataSql(first, leadingZeros), DataSql(last.addDays(1), leadingZeros));
}

}  // namespace morven
