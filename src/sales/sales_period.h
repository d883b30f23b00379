#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;
class QGridLayout;
class QWidget;

namespace morven {

class DBDateEdit;

// The period of the sales queries: from the first day to the last, both
// included, whatever the time of day of the dated rows.

// The months of the "Periodo" drop-down, January first.
QStringList periodMonths();
void fillPeriodMonths(QComboBox* box);

// The first and last day of month (1 to 12), the first in startYear and the
// last in endYear. February always ends on the 28th.
std::pair<QDate, QDate> monthPeriod(int month, int startYear, int endYear);

// The condition that selects the rows whose field falls on a day from first
// to last: "Data >= #03/05/2024# and Data < #04/05/2024#" (the day after the
// last one, so that a time on the last day is inside). With leadingZeros
// false the literals are written as #3/5/2024#.
QString periodCondition(const QString& field, const QDate& first, const QDate& last,
                        bool leadingZeros = true);

// Puts the first and last day of month into the period's boxes, each box
// keeping its own year (this year when it is empty).
void setMonthPeriod(int month, DBDateEdit* first, DBDateEdit* last);

// True when both boxes of the period hold a date; otherwise says which one
// does not and puts the focus there.
bool periodBoxesValid(QWidget* screen, DBDateEdit* first, DBDateEdit* last);

// The period boxes of a sales query screen: "Periodo" (ComboBox1, the
// months, none chosen at start), "Data Inicial" (DateEdit1) and "Data
// Final" (DateEdit2).
struct PeriodBoxes {
    QComboBox* months = nullptr;
    DBDateEdit* first = nullptr;
    DBDateEdit* last = nullptr;

    // Made on the screen, their captions above them in the first three
    // columns of the grid's first two rows.
    static PeriodBoxes addTo(QWidget* screen, QGridLayout* grid);
    // The month chosen in "Periodo" put into the date boxes; nothing when
    // no month is chosen.
    void takeChosenMonth() const;
    bool valid(QWidget* screen) const { return periodBoxesValid(screen, first, last); }
};

}  // namespace morven
