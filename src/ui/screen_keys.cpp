#include "screen_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace morven {

ScreenKeys::ScreenKeys(QWidget* screen, PreviewFn preview, std::function<void()> close)
    : QObject(screen), screen_(screen), preview_(std::move(preview)), close_(std::move(close)) {
    // The application filter sees a key before the focused control does.
    qApp->installEventFilter(this);
}

ScreenKeys::~ScreenKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

void ScreenKeys::setEnterIsNewline(QWidget* control, bool on) {
    control->setProperty("enterIsNewline", on);
}

void ScreenKeys::focusNext(QWidget* from) {
    // The next control of the screen in tab order that takes the focus by Tab.
    QWidget* w = from->nextInFocusChain();
    while (w && w != from) {
        bool inside = w == screen_ || screen_->isAncestorOf(w);
        if (inside && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen_) &&
            w->isEnabled() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

bool ScreenKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !screen_) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;
    // Only keys meant for this screen or one of its controls, and not for a
    // popup of its own (a combo's list handles its own keys).
    if (target != screen_ && !screen_->isAncestorOf(target)) return false;
    if (target->window() != screen_->window()) return false;
    return handle(static_cast<QKeyEvent*>(event), target);
}

bool ScreenKeys::handle(QKeyEvent* key, QWidget* target) {
    if (preview_ && preview_(key)) return true;
    const int k = key->key();
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (k == Qt::Key_Escape && plain && escCloses_) {
        if (close_) close_();
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && plain && enterMovesFocus_) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) focus = target;
        if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
            // A focused button is pressed by Enter, whatever kind of button it is.
            if (button->isEnabled()) button->click();
            return true;
        }
        for (QWidget* w = focus; w && w != screen_; w = w->parentWidget())
            if (w->property("enterIsNewline").toBool()) return false;
        focusNext(focus);
        return true;
    }
    return false;
}

}  // namespace morven
