#include "page_ops.h"

#include <QPainter>
#include <algorithm>

namespace morven {

namespace {

struct Scale {
    double x, y;
    QRectF rect(const QRectF& mm) const {
        return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y);
    }
    QPointF point(const QPointF& mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

QPen penFor(const PageOp& op, const Scale& s) {
    QPen pen(op.color);
    pen.setWidthF(std::max(1.0, op.penMm * s.x));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintText(QPainter& painter, const PageOp& op, const Scale& s, int page, int count) {
    QString text = op.pageText ? op.pageText(page, count) : op.text;
    if (text.isEmpty()) return;
    painter.setFont(op.font);
    painter.setPen(op.color);
    QRectF r = s.rect(op.rect);
    if (op.clip) {
        painter.save();
        painter.setClipRect(r.adjusted(0, -r.height(), 0, r.height()));
    }
    painter.drawText(r, static_cast<int>(op.alignment) | Qt::TextDontClip | Qt::TextSingleLine,
                     text);
    if (op.clip) painter.restore();
}

}  // namespace

void paintOps(QPainter& painter, const PageOps& ops, int page, int pageCount, double mmToDeviceX,
              double mmToDeviceY) {
    Scale s{mmToDeviceX, mmToDeviceY};
    for (const PageOp& op : ops) {
        switch (op.kind) {
            case PageOp::Kind::Text:
                paintText(painter, op, s, page, pageCount);
                break;
            case PageOp::Kind::Line:
                painter.setPen(penFor(op, s));
                painter.drawLine(s.point(op.rect.topLeft()), s.point(op.rect.bottomRight()));
                break;
            case PageOp::Kind::Box:
                painter.setPen(op.penMm < 0 ? QPen(Qt::NoPen) : penFor(op, s));
                painter.setBrush(op.fill);
                painter.drawRect(s.rect(op.rect));
                painter.setBrush(Qt::NoBrush);
                break;
            case PageOp::Kind::Image:
                painter.drawImage(s.rect(op.rect), op.image);
                break;
        }
    }
}

}  // namespace morven
