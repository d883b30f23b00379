/*
 * Measures and wraps text against a tiny in-memory image set to 1200 dpi, so results do not depend
 * on the screen or printer in use. Qt answers in pixels of that image, and toMm() and toPixels()
 * convert at the border.
 */
#include "text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace morven::text_metrics {

namespace {

constexpr int kReferenceDpi = 1200;
constexpr double kMmPerInch = 25.4;

// Built once, on the first call. Only its resolution matters, 47244 dots per metre after rounding;
// nothing is drawn on it.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        int dotsPerMeter = qRound(kReferenceDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// 600 reference pixels are 12.7 mm.
double toMm(double referencePixels) {
    return referencePixels * kMmPerInch / kReferenceDpi;
}
double toPixels(double mm) {
    return mm * kReferenceDpi / kMmPerInch;
}

void wrapParagraph(const QFont& font, const QString& paragraph, double widthMm, QStringList& out) {
    // Keeps a blank line in the text as a line of its own.
    if (paragraph.isEmpty()) {
        out << QString();
        return;
    }
    QTextLayout layout(paragraph, font, &referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, since it decides how many
        // characters fit. Trimming drops the space left at a break, and any indentation too.
        line.setLineWidth(toPixels(widthMm));
        out << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
}

}  // namespace

QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double lineHeightMm(const QFont& font) {
    QFontMetricsF metrics(font, &referenceDevice());
    return toMm(metrics.height());
}

double widthMm(const QFont& font, const QString& text) {
    QFontMetricsF metrics(font, &referenceDevice());
    return toMm(metrics.horizontalAdvance(text));
}

QStringList wrap(const QFont& font, const QString& text, double widthMm) {
    QStringList lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Empty parts are kept: "a\r\nb\n" gives "a", "b" and an empty line.
    for (const QString& paragraph : normalized.split(QLatin1Char('\n')))
        wrapParagraph(font, paragraph, widthMm, lines);
    return lines;
}

}  // namespace morven::text_metrics
