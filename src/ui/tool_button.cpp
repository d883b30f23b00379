#include "tool_button.h"

#include <QIcon>
#include <QToolButton>

namespace morven {

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& hint,
                            const QString& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(QIcon::fromTheme(icon, QIcon(QStringLiteral(":/icons/%1.svg").arg(icon))));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

}  // namespace morven
