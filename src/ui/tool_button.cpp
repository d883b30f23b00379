#include "tool_button.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace morven {

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& hint,
                            ActionIcon icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    setActionIcon(b, icon);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

void showCaption(QToolButton* button, const QString& caption) {
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setFixedWidth(button->sizeHint().width());
}

ToolRow::ToolRow(QWidget* screen) : screen_(screen), layout_(new QHBoxLayout) {}

QToolButton* ToolRow::add(QAnyStringView name, QAnyStringView hint, ActionIcon icon,
                          Caption caption) {
    const QString shown = hint.toString();
    QToolButton* b = makeToolButton(screen_, name.toString(), shown, icon);
    if (caption == Caption::Hint) showCaption(b, shown);
    layout_->addWidget(b);
    return b;
}

void ToolRow::addSpacing(int pixels) {
    layout_->addSpacing(pixels);
}

void ToolRow::addStretch() {
    layout_->addStretch();
}

void ToolRow::addWidget(QWidget* widget) {
    layout_->addWidget(widget);
}

}  // namespace morven
