#include "plus_label.h"

#include <QMouseEvent>

#include "screen_registry.h"

namespace morven {

PlusLabel::PlusLabel(const QString& caption, ScreenRegistry* registry, const QString& screenClass,
                     QWidget* parent)
    : QLabel(caption, parent), registry_(registry), screenClass_(screenClass) {
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: #1d5c9c;"));
    setToolTip(QStringLiteral("Abrir o cadastro"));
}

void PlusLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !registry_) return;
    if (registry_->open(screenClass_)) emit opened();
}

}  // namespace morven
