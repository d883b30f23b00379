#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace morven {

// One drawing of a laid-out page, in millimetres from the sheet's corner.
// Laying out reads the data once; the pages are then painted as often as the
// preview, the printer or a PDF file need.
struct PageOp {
    enum class Kind { Text, Line, Box, Image };

    Kind kind = Kind::Text;
    QRectF rect;  // a line runs from rect.topLeft() to rect.bottomRight()

    // Text: one line, aligned in rect; clipped to rect when clip is set.
    QString text;
    // Texts known only once every page is laid out ("Página 1 de 3").
    std::function<QString(int page, int pageCount)> pageText;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = false;

    // Lines and boxes.
    double penMm = 0.2;  // 0: the thinnest line the device draws
    QBrush fill = Qt::NoBrush;

    QImage image;  // drawn stretched into rect
};

using PageOps = std::vector<PageOp>;

// Paints the drawings of page number page (0-based) of pageCount pages.
void paintOps(QPainter& painter, const PageOps& ops, int page, int pageCount, double mmToDeviceX,
              double mmToDeviceY);

}  // namespace morven
