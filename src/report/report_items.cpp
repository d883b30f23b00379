/*
 * Turns texts, lines, boxes and pictures into drawing operations measured in millimetres from the
 * band's corner. Setters only store a choice and return the item, so calls can be chained;
 * measuring and file reading wait for layout(). Each layout() appends to the caller's list and
 * returns the depth reached, leaving the item's own members as they were. The same item can
 * therefore be laid out again for another row, asking its callback for a fresh text or path.
 */
#include "report_items.h"

#include <QImageReader>
#include <algorithm>

#include "text_metrics.h"

namespace morven {

namespace tm = text_metrics;

TextItem::TextItem(const QRectF& box, Source source) : box_(box), source_(std::move(source)) {}

TextItem::TextItem(const QRectF& box, PageSource pageSource)
    : box_(box), pageSource_(std::move(pageSource)) {}

TextItem& TextItem::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    return *this;
}

TextItem& TextItem::setFont(const QFont& font) {
    font_ = font;
    return *this;
}

TextItem& TextItem::setFontSize(double points) {
    pointSize_ = points;
    return *this;
}

TextItem& TextItem::setBold(bool bold) {
    bold_ = bold;
    return *this;
}

TextItem& TextItem::setItalic(bool italic) {
    italic_ = italic;
    return *this;
}

TextItem& TextItem::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    return *this;
}

TextItem& TextItem::setColor(const QColor& color) {
    color_ = color;
    return *this;
}

TextItem& TextItem::setFormat(const QString& format) {
    format_ = format;
    return *this;
}

// Size, bold and italic are applied over whichever font was chosen, so the order in which the
// setters were called does not matter. The same unhinted font is used to measure and is stored in
// the operation.
QFont TextItem::fontFor(const ItemContext& context) const {
    QFont font = font_.value_or(context.baseFont);
    if (pointSize_) font.setPointSizeF(*pointSize_);
    if (bold_) font.setBold(*bold_);
    if (italic_) font.setItalic(*italic_);
    return tm::unhinted(font);
}

double TextItem::layout(const ItemContext& context, PageOps& out) {
    QFont font = fontFor(context);
    double lineHeight = tm::lineHeightMm(font);
    double height = box_.height() > 0 ? box_.height() : lineHeight;

    PageOp op;
    op.kind = PageOp::Kind::Text;
    op.font = font;
    op.color = color_;

    // The number of pages is unknown while pages are still being laid out, so the callback itself
    // travels in the operation. With no text to measure yet, there is no wrapping and a box of
    // width 0 keeps that width.
    if (pageSource_) {
        op.pageText = pageSource_;
        op.alignment = alignment_ | Qt::AlignTop;
        op.rect = QRectF(box_.x(), box_.y(), box_.width(), lineHeight);
        out.push_back(op);
        return box_.y() + height;
    }

    QString text = source_ ? source_(format_) : QString();
    double width = box_.width() > 0 ? box_.width() : tm::widthMm(font, text);
    QStringList lines;
    if (wordWrap_ && box_.width() > 0)
        lines = tm::wrap(font, text, width);
    else
        lines << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));

    // A one-line box centres its text vertically when asked to.
    double top = box_.y();
    // Only the horizontal part is kept, because the vertical part is worked into top below. With a
    // 10 mm box and a 4 mm line, centring moves the text down 3 mm and bottom alignment 6 mm; a
    // line taller than its box stays at the box's top.
    Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    if ((alignment_ & Qt::AlignVCenter) && lines.size() == 1)
        top += std::max(0.0, (height - lineHeight) / 2);
    else if ((alignment_ & Qt::AlignBottom) && lines.size() == 1)
        top += std::max(0.0, height - lineHeight);

    for (int i = 0; i < lines.size(); ++i) {
        op.text = lines.at(i);
        op.rect = QRectF(box_.x(), top + i * lineHeight, width, lineHeight);
        op.alignment = (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop;
        op.clip = box_.width() > 0;
        // An empty line draws nothing but still takes its place, since positions come from the
        // index.
        if (!op.text.isEmpty()) out.push_back(op);
    }
    // The deeper of box and text counts. A box at 2 mm, 5 mm high, holding three 4 mm lines
    // returns 14, not 7.
    return std::max(box_.y() + height, top + lines.size() * lineHeight);
}

LineItem::LineItem(const QPointF& from, const QPointF& to, double penMm)
    : from_(from), to_(to), penMm_(penMm) {}

double LineItem::layout(const ItemContext&, PageOps& out) {
    PageOp op;
    op.kind = PageOp::Kind::Line;
    // The rectangle carries the two end points, so its width or height is negative for a line
    // running left or up. Normalizing it would change the slope of such a line.
    op.rect = QRectF(from_, to_);
    op.penMm = penMm_;
    out.push_back(op);
    return std::max(from_.y(), to_.y()) + penMm_ / 2;
}

BoxItem::BoxItem(const QRectF& box, double penMm, const QBrush& fill)
    : box_(box), penMm_(penMm), fill_(fill) {}

double BoxItem::layout(const ItemContext&, PageOps& out) {
    PageOp op;
    op.kind = PageOp::Kind::Box;
    op.rect = box_;
    op.penMm = penMm_;
    op.fill = fill_;
    out.push_back(op);
    return box_.bottom() + std::max(0.0, penMm_) / 2;
}

ImageItem::ImageItem(const QRectF& box, PathSource path) : box_(box), path_(std::move(path)) {}

ImageItem& ImageItem::setKeepAspect(bool keep) {
    keepAspect_ = keep;
    return *this;
}

double ImageItem::layout(const ItemContext&, PageOps& out) {
    QString path = path_ ? path_() : QString();
    if (path.trimmed().isEmpty()) return box_.bottom();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Pictures are kept at no more than 300 dpi of their box: a large logo
    // on every page would otherwise fill the memory.
    QSize full = reader.size();
    // A box 50.8 mm wide allows 600 pixels. The scaled size must be set before read() so that the
    // picture is reduced while loading; when the reader cannot tell the size beforehand, the
    // picture is read in full.
    QSize limit(qRound(box_.width() / 25.4 * 300), qRound(box_.height() / 25.4 * 300));
    if (full.isValid() && limit.isValid() &&
        (full.width() > limit.width() || full.height() > limit.height()))
        reader.setScaledSize(full.scaled(limit, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull() || image.width() == 0 || image.height() == 0) return box_.bottom();

    QRectF target = box_;
    if (keepAspect_) {
        // A square picture in a 40 by 20 mm box becomes 20 by 20 mm and is centred, leaving 10 mm
        // free on each side.
        QSizeF size = QSizeF(image.size()).scaled(box_.size(), Qt::KeepAspectRatio);
        target = QRectF(box_.topLeft(), size);
        target.moveCenter(box_.center());
    }
    PageOp op;
    op.kind = PageOp::Kind::Image;
    op.rect = target;
    op.image = image;
    out.push_back(op);
    return box_.bottom();
}

}  // namespace morven
