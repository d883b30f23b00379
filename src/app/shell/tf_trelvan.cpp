/*
 * Shows a credits dialog whose whole content is one picture drawn in code, placed in a label
 * without margins. The drawing is a static function, so it can be used without opening the dialog,
 * though its text needs a running GUI application for the fonts.
 */
#include "tf_trelvan.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "version.h"

namespace morven {

TFTrelvan::TFTrelvan(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FTrelvan"));
    setWindowTitle(QStringLiteral("Desenvolvimento"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(creditsPicture()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // Asked only after the label is in the layout, because the hint then follows the pixmap: 420
    // by 240.
    setFixedSize(sizeHint());
}

QImage TFTrelvan::creditsPicture() {
    QImage image(QSize(420, 240), QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 420, 70), QColor(0x1d, 0x3b, 0x5c));
    QFont title(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 0, 400, 70), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Morven"));
    QFont body(QStringLiteral("DejaVu Sans"), 10);
    p.setFont(body);
    p.setPen(QColor(0x23, 0x26, 0x29));
    const QString text = QStringLiteral(
                             "Gestão Comercial — versão %1\n\n"
                             "Desenvolvimento: Trelvan\n"
                             "Ícones: tema Breeze (KDE), licença LGPL-3\n"
                             "Qt 6, SQLCipher e libsodium")
                             .arg(kVersionText);
    // Without word wrap the text breaks only at its own newlines, so each line has to fit the 380
    // pixels. It starts at y 85, 15 below the blue band.
    p.drawText(QRect(20, 85, 380, 140), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

}  // namespace morven
