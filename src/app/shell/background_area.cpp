/*
 * Paints one picture stretched over the viewport of an MDI area and reports a double click there
 * as a signal.
 */
#include "background_area.h"

#include <QMouseEvent>
#include <QPainter>

namespace morven {

BackgroundArea::BackgroundArea(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("Image1"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void BackgroundArea::setPicture(const QImage& picture) {
    picture_ = picture;
    viewport()->update();
}

void BackgroundArea::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    // The dark fill is what shows when the picture is null, and behind transparent parts of a
    // picture.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(viewport()->rect(), picture_);
    }
    Q_UNUSED(event);
}

bool BackgroundArea::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit backgroundDoubleClicked();
        // Returning true consumes the double click, so QMdiArea does not handle it as well.
        return true;
    }
    return QMdiArea::viewportEvent(event);
}

}  // namespace morven
