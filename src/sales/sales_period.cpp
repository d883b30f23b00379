#include "sales_period.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "dates.h"
#include "db_date_edit.h"
#include "dialogs.h"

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

void setMonthPeriod(int month, DBDateEdit* first, DBDateEdit* last) {
    const int thisYear = Dates::today().year();
    auto [from, to] = monthPeriod(month, first->date().isValid() ? first->date().year() : thisYear,
                                  last->date().isValid() ? last->date().year() : thisYear);
    first->setDate(from);
    last->setDate(to);
}

bool periodBoxesValid(QWidget* screen, DBDateEdit* first, DBDateEdit* last) {
    for (auto [box, text] :
         {std::pair{first, "Data Inicial Inválida !"}, std::pair{last, "Data Final Inválida !"}}) {
        if (box->date().isValid()) continue;
        Dialogs::instance().message(screen, QString::fromUtf8(text));
        box->setFocus();
        return false;
    }
    return true;
}

PeriodBoxes PeriodBoxes::addTo(QWidget* screen, QGridLayout* grid) {
    PeriodBoxes boxes;
    boxes.months = new QComboBox(screen);
    boxes.months->setObjectName(QStringLiteral("ComboBox1"));
    fillPeriodMonths(boxes.months);
    boxes.months->setMinimumWidth(130);
    boxes.first = new DBDateEdit(screen);
    boxes.first->setObjectName(QStringLiteral("DateEdit1"));
    boxes.last = new DBDateEdit(screen);
    boxes.last->setObjectName(QStringLiteral("DateEdit2"));
    int column = 0;
    for (auto [caption, box] : {std::pair<const char*, QWidget*>{"Periodo", boxes.months},
                                {"Data Inicial", boxes.first},
                                {"Data Final", boxes.last}}) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), screen), 0, column);
        grid->addWidget(box, 1, column++);
    }
    return boxes;
}

void PeriodBoxes::takeChosenMonth() const {
    const int month = months->currentIndex() + 1;
    if (month < 1) return;
    setMonthPeriod(month, first, last);
}

}  // namespace morven
