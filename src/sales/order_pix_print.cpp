#include "order_pix_print.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data_error.h"
#include "dataset.h"
#include "pix_code.h"
#include "pix_settings.h"
#include "qr_image.h"

namespace morven {

QString orderPixCode(Connection& connection, std::int64_t order) {
    const std::optional<PixSettings> settings = readPixSettings(connection);
    if (!isPixMethod(settings, orderPaymentMethod(connection, order))) return {};
    PixPayload payload;
    try {
        payload = pixPayloadForOrder(connection, *settings, order);
    } catch (const DataError&) {
        return {};  // not stored yet, or without a total: nothing to pay
    }
    if (!pixCodeRefusal(payload).isEmpty()) return {};
    return pixCode(payload);
}

QString orderPixCode(Connection& connection, Dataset& order) {
    if (order.isEmpty()) return {};
    return orderPixCode(connection, order.field(QStringLiteral("Cod")).asInteger());
}

QString pixPrintCaption() {
    return QStringLiteral("Pague com PIX");
}

QStringList pixCodeLines(const QString& code, int width) {
    QStringList lines;
    for (qsizetype at = 0; at < code.size(); at += width) lines << code.mid(at, width);
    return lines;
}

std::vector<QRect> qrDarkRuns(const QrMatrix& matrix) {
    std::vector<QRect> runs;
    for (int y = 0; y < matrix.size(); ++y) {
        for (int x = 0; x < matrix.size();) {
            if (!matrix.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.size() && matrix.dark(x, y)) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    return runs;
}

void paintPixQr(QPainter& painter, const QString& code, const QPointF& at, double sideDevice) {
    const QrMatrix matrix = qrMatrix(code.toUtf8());
    const int modules = matrix.size() + 2 * kPixQrQuietModules;
    const int module = std::max(1, static_cast<int>(std::floor(sideDevice / modules)));
    const QPoint corner(static_cast<int>(std::lround(at.x())),
                        static_cast<int>(std::lround(at.y())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(corner, QSize(modules * module, modules * module)), Qt::white);
    const QPoint symbol = corner + QPoint(kPixQrQuietModules, kPixQrQuietModules) * module;
    for (const QRect& run : qrDarkRuns(matrix))
        painter.fillRect(QRect(symbol + run.topLeft() * module, run.size() * module), Qt::black);
    painter.restore();
}

}  // namespace morven
