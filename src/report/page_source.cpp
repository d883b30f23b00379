#include "page_source.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "data_error.h"
#include "file_steps.h"

namespace morven {

namespace {

constexpr double kMmPerInch = 25.4;

// Paints every page on a started painter, with newPage between pages.
template <class NewPage>
void paintAll(PageSource& source, QPainter& painter, NewPage newPage) {
    QPaintDevice* device = painter.device();
    double sx = device->logicalDpiX() / kMmPerInch;
    double sy = device->logicalDpiY() / kMmPerInch;
    int count = source.pageCount();
    for (int page = 0; page < count; ++page) {
        if (page > 0) newPage();
        painter.save();
        source.paintPage(painter, page, sx, sy);
        painter.restore();
    }
}

QPageLayout withoutMargins(QPageLayout layout) {
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

}  // namespace

bool PageSource::renderToPdf(const QString& path) {
    int count = pageCount();
    // The document is made whole in memory and then written owner-only.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setResolution(1200);
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Morven"));
        // The pages carry their own margins; the writer paints the whole sheet.
        writer.setPageLayout(withoutMargins(pageLayout()));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        if (count > 0) paintAll(*this, painter, [&] { writer.newPage(); });
        if (!painter.end()) return false;
    }
    try {
        writeOwnerOnlyFile(path, document.data());
    } catch (const DataError&) {
        return false;
    }
    return true;
}

QImage PageSource::renderPage(int page, int dpi) {
    QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    QSize px(qRound(mm.width() * dpi / kMmPerInch), qRound(mm.height() * dpi / kMmPerInch));
    QImage image(px, QImage::Format_RGB32);
    int dotsPerMeter = qRound(dpi / kMmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (page < 0 || page >= pageCount()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    double scale = dpi / kMmPerInch;
    paintPage(painter, page, scale, scale);
    return image;
}

std::vector<QImage> PageSource::renderToImages(int dpi) {
    std::vector<QImage> images;
    int count = pageCount();
    images.reserve(static_cast<std::size_t>(count));
    for (int page = 0; page < count; ++page) images.push_back(renderPage(page, dpi));
    return images;
}

bool PageSource::print(QPrinter& printer) {
    pageCount();
    printer.setDocName(title());
    printer.setFullPage(true);  // origin at the sheet's corner, as the pages expect
    QPageLayout layout = pageLayout();
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintAll(*this, painter, [&] { printer.newPage(); });
    return painter.end();
}

}  // namespace morven
