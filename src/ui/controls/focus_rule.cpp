#include "focus_rule.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace morven {

namespace {

const char* const kClosing = "morvenClosing";

}  // namespace

void markClosing(QWidget* window) {
    window->setProperty(kClosing, true);
}

bool focusReallyMoves(const QWidget* box, const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        default:
            break;
    }
    if (!box->isVisible() || !box->isEnabled()) return false;
    for (const QWidget* w = box; w; w = w->parentWidget())
        if (w->property(kClosing).toBool()) return false;
    if (event->type() == QEvent::FocusOut)
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == box) return false;  // into a part of the box (its list, its editor)
    return true;
}

}  // namespace morven
