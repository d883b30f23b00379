#include "qr_image.h"

#include <qrencode.h>

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "data_error.h"

namespace morven {

namespace {

struct CodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// The most bytes a version 40 code holds with error correction M.
constexpr int kMostBytes = 2331;

QString refusal(const QByteArray& text, int error) {
    if (text.isEmpty()) return QStringLiteral("Não há texto para o código QR.");
    if (error == ERANGE || text.size() > kMostBytes)
        return QStringLiteral("O texto do código QR tem %1 caracteres; o código comporta até %2.")
            .arg(text.size())
            .arg(kMostBytes);
    return QStringLiteral("Não foi possível gerar o código QR.");
}

}  // namespace

QrMatrix qrMatrix(const QByteArray& text) {
    std::unique_ptr<QRcode, CodeFree> code;
    if (!text.isEmpty()) {
        errno = 0;
        code.reset(QRcode_encodeData(static_cast<int>(text.size()),
                                     reinterpret_cast<const unsigned char*>(text.constData()), 0,
                                     QR_ECLEVEL_M));
    }
    if (!code) throw DataError(refusal(text, errno));
    QrMatrix m;
    m.size_ = code->width;
    m.version_ = code->version;
    const auto modules = static_cast<std::size_t>(code->width) * code->width;
    m.dark_.resize(modules);
    // Only the lowest bit tells black from white; the others say which part
    // of the symbol the module belongs to.
    std::transform(code->data, code->data + modules, m.dark_.begin(),
                   [](unsigned char d) { return static_cast<unsigned char>(d & 1U); });
    return m;
}

QImage qrImage(const QByteArray& text, int modulePixels, int quietModules) {
    const QrMatrix m = qrMatrix(text);
    const int scale = std::max(1, modulePixels);
    const int quiet = std::max(0, quietModules);
    const int side = (m.size() + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < m.size(); ++y)
        for (int x = 0; x < m.size(); ++x)
            if (m.dark(x, y))
                painter.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    return image;
}

}  // namespace morven
