#include "tool_button.h"

#include <QToolButton>

#include "icon_cache.h"

namespace morven {

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& hint,
                            const QString& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(themedIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

}  // namespace morven
