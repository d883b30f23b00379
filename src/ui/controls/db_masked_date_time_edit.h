#pragma once

#include "masked_moment_edit.h"

namespace morven {

// A date-and-time box typed through the mask "__/__/____ __:__" (day, month,
// year, hours, minutes), bound to a date-time field or unbound. An impossible
// moment (32/01/2024 10:00, 10/10/2024 25:00) is refused when the box is
// left, the focus staying here.
class DBMaskedDateTimeEdit : public MaskedMomentEdit {
    Q_OBJECT

  public:
    explicit DBMaskedDateTimeEdit(QWidget* parent = nullptr);

    QDateTime dateTime() const { return moment(); }
    void setDateTime(const QDateTime& moment) { setMoment(moment); }
};

}  // namespace morven
