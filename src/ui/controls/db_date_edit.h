#pragma once

#include <QDate>

#include "masked_moment_edit.h"

class QCalendarWidget;

namespace morven {

// A date box "dd/mm/aaaa" that can be empty, bound to a date-time field (the
// date is written at midnight) or unbound (date(), setDate()). A button at
// its end, or Alt+Down, opens a calendar whose weeks start on Sunday.
class DBDateEdit : public MaskedMomentEdit {
    Q_OBJECT

  public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    QDate date() const { return moment().date(); }  // invalid when empty or not valid
    void setDate(const QDate& date);

    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }  // while it is open

  signals:
    void dateChanged(const QDate& date);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void calendarPicked(const QDate& date);

    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace morven
