#include "checked_line_edit.h"

#include <QApplication>
#include <QFocusEvent>

#include "dialogs.h"

namespace morven {

CheckedLineEdit::CheckedLineEdit(QWidget* parent) : QLineEdit(parent) {}

bool CheckedLineEdit::checkInput() {
    QString error = inputError();
    if (error.isEmpty()) return true;
    if (checking_) return false;
    checking_ = true;
    Dialogs::instance().error(this, error);
    checking_ = false;
    if (isVisible() && isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    return false;
}

void CheckedLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return;
        default:
            break;
    }
    if (checking_ || !isVisible() || !isEnabled()) return;
    if (checkInput()) inputAccepted();
}

bool checkFocusedInput() {
    auto* box = qobject_cast<CheckedLineEdit*>(QApplication::focusWidget());
    return !box || box->checkInput();
}

}  // namespace morven
