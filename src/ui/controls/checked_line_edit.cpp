#include "checked_line_edit.h"

#include <QApplication>
#include <QFocusEvent>

#include "dialogs.h"
#include "focus_rule.h"

namespace morven {

bool CheckedLineEdit::reclaimingFocus_ = false;

CheckedLineEdit::CheckedLineEdit(QWidget* parent) : QLineEdit(parent) {}

bool CheckedLineEdit::checkInput() {
    QString error = inputError();
    if (error.isEmpty()) return true;
    if (checking_) return false;
    checking_ = true;
    Dialogs::instance().error(this, error);
    checking_ = false;
    if (isVisible() && isEnabled()) {
        // The box the focus was going to is not checked as it is left now:
        // two boxes holding refused text would otherwise take the focus from
        // each other without end.
        reclaimingFocus_ = true;
        setFocus(Qt::OtherFocusReason);
        reclaimingFocus_ = false;
        selectAll();
    }
    return false;
}

void CheckedLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (checking_ || reclaimingFocus_ || !focusReallyMoves(this, event)) return;
    if (checkInput()) inputAccepted();
}

bool checkFocusedInput() {
    auto* box = qobject_cast<CheckedLineEdit*>(QApplication::focusWidget());
    return !box || box->checkInput();
}

}  // namespace morven
