#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <vector>

namespace morven {

// The modules of a QR code (error correction M, the whole text in 8-bit
// mode), without the quiet zone: what a screen, a report or a printer draws,
// each at its own scale.
class QrMatrix {
  public:
    // Modules per side (21 for version 1, four more for each version after).
    int size() const { return size_; }
    int version() const { return version_; }
    // True for a black module; x and y run from 0 to size() - 1.
    bool dark(int x, int y) const {
        return dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                     static_cast<std::size_t>(x)] != 0;
    }

  private:
    friend QrMatrix qrMatrix(const QByteArray& text);
    int size_ = 0;
    int version_ = 0;
    std::vector<unsigned char> dark_;
};

// The QR code of the text, as its bytes are. Throws DataError with the reason
// when the text cannot be encoded (empty, or longer than the largest code
// holds).
QrMatrix qrMatrix(const QByteArray& text);

// The code drawn black on white, each module a square of modulePixels
// pixels (at least 1), surrounded by quietModules white modules (4 is what
// readers expect). Throws DataError as qrMatrix does.
QImage qrImage(const QByteArray& text, int modulePixels, int quietModules = 4);

}  // namespace morven
