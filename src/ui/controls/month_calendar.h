#pragma once

#include <QCalendarWidget>

namespace morven {

// A month calendar with Portuguese month and day names, weeks starting on
// Sunday; not bound to data. picked() is emitted when the user clicks a day
// or chooses it with Enter.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT

  public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    QDate date() const { return selectedDate(); }
    void setDate(const QDate& date) { setSelectedDate(date); }

  signals:
    void picked(const QDate& date);
};

}  // namespace morven
