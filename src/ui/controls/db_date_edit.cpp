#include "db_date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

#include "dates.h"
#include "icon_cache.h"

namespace morven {

DBDateEdit::DBDateEdit(QWidget* parent) : MaskedMomentEdit(false, parent) {
    QAction* open =
        addAction(standardIcon(QStyle::SP_ArrowDown, this), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Calendário"));
    connect(open, &QAction::triggered, this, &DBDateEdit::showCalendar);
    connect(this, &MaskedMomentEdit::momentChanged, this, [this] { emit dateChanged(date()); });
}

void DBDateEdit::setDate(const QDate& date) {
    setMoment(date.isValid() ? Dates::make(date) : QDateTime());
}

void DBDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        showCalendar();
        return;
    }
    MaskedMomentEdit::keyPressEvent(event);
}

void DBDateEdit::showCalendar() {
    if (isReadOnly()) return;
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setAttribute(Qt::WA_DeleteOnClose);
        calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        calendar_->setFirstDayOfWeek(Qt::Sunday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setDateRange(Dates::firstDay(), Dates::lastDay());
        connect(calendar_, &QCalendarWidget::clicked, this, &DBDateEdit::calendarPicked);
        connect(calendar_, &QCalendarWidget::activated, this, &DBDateEdit::calendarPicked);
        connect(calendar_, &QObject::destroyed, this, [this] { calendar_ = nullptr; });
    }
    QDate current = date();
    calendar_->setSelectedDate(current.isValid() ? current : Dates::today());
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DBDateEdit::calendarPicked(const QDate& picked) {
    if (calendar_) calendar_->close();
    setFocus(Qt::PopupFocusReason);
    // A date chosen in the calendar is typed by the user: it auto-edits.
    QString previous = text();
    setText(picked.toString(QStringLiteral("dd/MM/yyyy")));
    if (text() != previous) textTyped();
}

}  // namespace morven
