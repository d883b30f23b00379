/*
 * Draws the program's built-in pictures in code, so neither needs an image file. The background is
 * painted from back to front: sky, three hills, a glow and two lines of text, all placed as
 * fractions of the requested size. The icon is drawn anew at each of its sizes instead of being
 * scaled from one picture.
 */
#include "default_background.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace morven {

QImage defaultBackground(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x1d, 0x3b, 0x5c));
    sky.setColorAt(1.0, QColor(0x4f, 0x86, 0xa8));
    // A new QImage has undefined pixels; this opaque fill covers them all before anything
    // translucent is drawn.
    p.fillRect(image.rect(), sky);

    // Soft rolling hills, the shop's "morven".
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        // y grows downwards, so each layer starts lower than the one before: at height 1000 the
        // left edges lie at 620, 720 and 820.
        double base = size.height() * (0.62 + 0.1 * layer);
        hill.moveTo(0, size.height());
        hill.lineTo(0, base);
        hill.cubicTo(size.width() * (0.25 + 0.1 * layer), base - size.height() * 0.18,
                     size.width() * (0.55 - 0.05 * layer), base + size.height() * 0.08,
                     size.width(), base - size.height() * 0.12);
        hill.lineTo(size.width(), size.height());
        hill.closeSubpath();
        // The layers grow lighter, from (46, 94, 74) to (78, 130, 90), and alpha 200 lets what
        // lies behind shine through.
        QColor c(0x2e + 0x10 * layer, 0x5e + 0x12 * layer, 0x4a + 0x08 * layer, 200);
        p.fillPath(hill, c);
    }

    QRadialGradient glow(size.width() * 0.78, size.height() * 0.22, size.height() * 0.25);
    glow.setColorAt(0, QColor(255, 240, 200, 120));
    // The same colour at alpha 0 fades the glow out; beyond the radius the last colour continues,
    // so the rest of the picture is unchanged.
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    p.fillRect(image.rect(), glow);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(size.height() / 8);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255, 230));
    QRect titleRect(size.width() / 16, size.height() / 6, size.width(), size.height() / 6);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Morven"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    // Integer division: height 1000 gives 41 here and 125 for the title. Pixel sizes must be above
    // zero, so the height has to be at least 24.
    subtitle.setPixelSize(size.height() / 24);
    p.setFont(subtitle);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRect(size.width() / 16 + size.height() / 80, size.height() / 3, size.width(),
                     size.height() / 12),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gestão Comercial"));
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x1d, 0x3b, 0x5c));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(size * 3 / 4);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("M"));
        // Ends the painting first, since a pixmap must not be copied while a painter is active on
        // it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace morven
