#include "tool_caption.h"

#include <QToolButton>

namespace morven {

void showCaption(QToolButton* button, const QString& caption) {
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setFixedWidth(button->sizeHint().width());
}

}  // namespace morven
