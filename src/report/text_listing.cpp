/*
 * Prints ready-made lines in a fixed-pitch font, a page at a time. Counting and painting both go
 * through linesPerPage(), which is worked out afresh from the current font and margins. Changing
 * either, or the lines, between counting and painting therefore moves text to other pages.
 */
#include "text_listing.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "text_metrics.h"

namespace morven {

namespace tm = text_metrics;

TextListing::TextListing(const QStringList& lines, const QString& title)
    : lines_(lines), title_(title) {
    font_ = QFont(QStringLiteral("DejaVu Sans Mono"));
    font_.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    // Steers font matching towards another fixed-pitch face when neither family is installed, so
    // that columns line up.
    font_.setStyleHint(QFont::Monospace);
    font_.setFixedPitch(true);
    font_.setPointSizeF(8);
    font_ = tm::unhinted(font_);
}

void TextListing::setFontSize(double points) {
    font_.setPointSizeF(points);
}

QPageLayout TextListing::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins_,
                       QPageLayout::Millimeter);
}

int TextListing::linesPerPage() const {
    double height = pageLayout().paintRect(QPageLayout::Millimeter).height();
    // Rounds down so that no line is cut at the bottom: 277 mm at 3.5 mm a line gives 79. The
    // minimum of 1 keeps pageCount() from dividing by zero.
    return std::max(1, static_cast<int>(std::floor(height / tm::lineHeightMm(font_))));
}

int TextListing::pageCount() {
    int perPage = linesPerPage();
    // Rounds up: 160 lines at 79 a page make 3 pages. An empty listing still has one blank page.
    return std::max<int>(1, static_cast<int>((lines_.size() + perPage - 1) / perPage));
}

void TextListing::paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) {
    QRectF area = pageLayout().paintRect(QPageLayout::Millimeter);
    double lineHeight = tm::lineHeightMm(font_);
    int perPage = linesPerPage();
    int first = page * perPage;
    int last = std::min<int>(static_cast<int>(lines_.size()), first + perPage);

    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.setClipRect(QRectF(area.x() * mmToDeviceX, area.y() * mmToDeviceY,
                               area.width() * mmToDeviceX, area.height() * mmToDeviceY));
    for (int i = first; i < last; ++i) {
        double y = area.y() + (i - first) * lineHeight;
        QRectF line(area.x() * mmToDeviceX, y * mmToDeviceY, area.width() * mmToDeviceX,
                    lineHeight * mmToDeviceY);
        // The painter's clip rectangle does the cutting at the margin, so drawText() need not clip
        // each line.
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         lines_.at(i));
    }
}

}  // namespace morven
