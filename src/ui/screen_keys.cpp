#include "screen_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace morven {

namespace {

const char* const kEnterIsNewline = "enterIsNewline";
const char* const kKeepsEnter = "morvenKeepsEnter";

bool keepsEnter(const QWidget* w) {
    return w->property(kEnterIsNewline).toBool() || w->property(kKeepsEnter).toBool();
}

}  // namespace

ScreenKeys::ScreenKeys(QWidget* screen, PreviewFn preview, std::function<void()> close)
    : QObject(screen), screen_(screen), preview_(std::move(preview)), close_(std::move(close)) {
    // The application filter sees a key before the focused control does.
    qApp->installEventFilter(this);
}

ScreenKeys::~ScreenKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

void ScreenKeys::setEnterIsNewline(QWidget* control, bool on) {
    control->setProperty(kEnterIsNewline, on);
}

void ScreenKeys::setKeepsEnter(QWidget* control, bool on) {
    control->setProperty(kKeepsEnter, on);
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
    if (!screen_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyRelease) {
        // Esc pressed while a popup is open is the popup's until it is
        // released, also once the popup has closed itself on it and the key
        // goes on to the box (a drop-down list does so).
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (type == QEvent::KeyRelease)
                popupEsc_ = false;
            else if (QApplication::activePopupWidget())
                popupEsc_ = true;
        }
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;
    // An open popup handles its own keys.
    if (QApplication::activePopupWidget()) return false;
    if (popupEsc_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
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
            if (keepsEnter(w)) return false;
        focusNext(focus);
        return true;
    }
    return false;
}

}  // namespace morven
