#include "exit_watch.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace morven {

namespace {

class FocusWatch : public QObject {
  public:
    FocusWatch(QWidget* box, QEvent::Type type, std::function<void()> handler)
        : QObject(box), box_(box), type_(type), handler_(std::move(handler)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == type_ && real(static_cast<QFocusEvent*>(event))) {
            // Let the box finish its own handling of the focus change first.
            box_->removeEventFilter(this);
            QApplication::sendEvent(box_, event);
            box_->installEventFilter(this);
            handler_();
            return true;
        }
        return false;
    }

  private:
    bool real(QFocusEvent* event) const {
        switch (event->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason:
                return false;
            default:
                break;
        }
        if (type_ == QEvent::FocusOut)
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (w == box_) return false;
        return true;
    }

    QWidget* box_;
    QEvent::Type type_;
    std::function<void()> handler_;
};

class PressWatch : public QObject {
  public:
    PressWatch(QWidget* widget, std::function<void()> handler)
        : QObject(widget), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            handler_();
        return false;
    }

  private:
    std::function<void()> handler_;
};

}  // namespace

void onPress(QWidget* widget, std::function<void()> handler) {
    new PressWatch(widget, std::move(handler));
}

void onExit(QWidget* box, std::function<void()> handler) {
    new FocusWatch(box, QEvent::FocusOut, std::move(handler));
}

void onEnter(QWidget* box, std::function<void()> handler) {
    new FocusWatch(box, QEvent::FocusIn, std::move(handler));
}

}  // namespace morven
