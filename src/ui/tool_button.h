#pragma once

#include <QAnyStringView>
#include <QString>

#include "icon_cache.h"

class QBoxLayout;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace morven {

// A tool button of the screens' tool bars: the 24×24 icon of its kind of
// command, a hint, the hand cursor.
QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& hint,
                            ActionIcon icon);

// Shows a tool button's caption beside its icon, the button as wide as both.
void showCaption(QToolButton* button, const QString& caption);

// A screen's tool bar: a row of tool buttons in the order added, with the
// spacing, stretch and other widgets between them.
class ToolRow {
  public:
    enum class Caption { None, Hint };

    explicit ToolRow(QWidget* screen);
    QHBoxLayout* layout() const { return layout_; }

    // A tool button named `name`, with its hint and the icon of its kind of
    // command; with Caption::Hint the hint is also written beside the icon.
    QToolButton* add(QAnyStringView name, QAnyStringView hint, ActionIcon icon,
                     Caption caption = Caption::None);
    // The same, its click connected to the receiver's slot.
    template <class Receiver, class Slot>
    QToolButton* add(QAnyStringView name, QAnyStringView hint, ActionIcon icon, Receiver* receiver,
                     Slot slot, Caption caption = Caption::None);
    void addSpacing(int pixels);
    void addStretch();
    void addWidget(QWidget* widget);

  private:
    QWidget* screen_;
    QHBoxLayout* layout_;
};

}  // namespace morven

#include <QToolButton>

template <class Receiver, class Slot>
QToolButton* morven::ToolRow::add(QAnyStringView name, QAnyStringView hint, ActionIcon icon,
                                  Receiver* receiver, Slot slot, Caption caption) {
    QToolButton* b = add(name, hint, icon, caption);
    QObject::connect(b, &QToolButton::clicked, receiver, slot);
    return b;
}
