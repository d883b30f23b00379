#include "input_exits.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "focus_rule.h"
#include "screen_keys.h"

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
        if (watched != box_ || event->type() != type_ ||
            !focusReallyMoves(box_, static_cast<QFocusEvent*>(event)))
            return false;
        // Let the box finish its own handling of the focus change first.
        box_->removeEventFilter(this);
        QApplication::sendEvent(box_, event);
        box_->installEventFilter(this);
        handler_();
        return true;
    }

  private:
    QWidget* box_;
    QEvent::Type type_;
    std::function<void()> handler_;
};

class KeyWatch : public QObject {
  public:
    KeyWatch(QWidget* widget, int key, std::function<bool()> handler)
        : QObject(widget), key_(key), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_ &&
               handler_();
    }

  private:
    int key_;
    std::function<bool()> handler_;
};

class MouseWatch : public QObject {
  public:
    MouseWatch(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            handler_();
            return type_ == QEvent::MouseButtonRelease;
        }
        return false;
    }

  private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

void onEnter(QWidget* box, std::function<void()> handler) {
    new FocusWatch(box, QEvent::FocusIn, std::move(handler));
}

void onExit(QWidget* box, std::function<void()> handler) {
    new FocusWatch(box, QEvent::FocusOut, std::move(handler));
}

void onKey(QWidget* widget, int key, std::function<bool()> handler) {
    new KeyWatch(widget, key, std::move(handler));
}

void onSearch(QWidget* box, std::function<void()> search) {
    ScreenKeys::setKeepsEnter(box);
    auto run = std::make_shared<std::function<void()>>(std::move(search));
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        onKey(box, key, [run] {
            (*run)();
            return true;
        });
}

void onPress(QWidget* widget, std::function<void()> handler) {
    new MouseWatch(widget, QEvent::MouseButtonPress, std::move(handler));
}

void onClick(QWidget* widget, std::function<void()> handler) {
    new MouseWatch(widget, QEvent::MouseButtonRelease, std::move(handler));
}

}  // namespace morven
