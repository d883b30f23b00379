#include "month_calendar.h"

#include "dates.h"

namespace morven {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    setDateRange(Dates::firstDay(), Dates::lastDay());
    connect(this, &QCalendarWidget::clicked, this, &MonthCalendar::picked);
    connect(this, &QCalendarWidget::activated, this, &MonthCalendar::picked);
}

}  // namespace morven
