#include "order_listing_print.h"

#include <QPainter>
#include <optional>

#include "dialogs.h"
#include "order_pix_print.h"
#include "text_listing.h"
#include "text_metrics.h"

namespace morven {

namespace {

constexpr double kFontPoints = 8;
constexpr double kQrGapMm = 2;

TextListing document(const QStringList& lines) {
    TextListing listing(lines, QStringLiteral("PEDIDO"));
    listing.setFontSize(kFontPoints);
    return listing;
}

// The listing with the QR symbol of its PIX code drawn below its lines.
class ListingWithQr : public PageSource {
  public:
    ListingWithQr(const QStringList& lines, const QString& code)
        : text_(document(lines)), code_(code) {}

    QString title() const override { return text_.title(); }
    QPageLayout pageLayout() const override { return text_.pageLayout(); }
    int pageCount() override { return text_.pageCount() + (qrTopMm() ? 0 : 1); }

    void paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) override {
        const int textPages = text_.pageCount();
        if (page < textPages) text_.paintPage(painter, page, mmToDeviceX, mmToDeviceY);
        const std::optional<double> top = qrTopMm();
        if (page != (top ? textPages - 1 : textPages)) return;
        const QRectF area = pageLayout().paintRect(QPageLayout::Millimeter);
        painter.setClipping(false);
        paintPixQr(painter, code_,
                   QPointF(area.x() * mmToDeviceX, top.value_or(area.y()) * mmToDeviceY),
                   kPixQrSideMm * mmToDeviceX);
    }

  private:
    // Where the symbol starts on the last page of text, when it fits there.
    std::optional<double> qrTopMm() const {
        const QRectF area = pageLayout().paintRect(QPageLayout::Millimeter);
        const int perPage = text_.linesPerPage();
        const auto count = static_cast<int>(text_.lines().size());
        const int onLast = count == 0 ? 0 : (count - 1) % perPage + 1;
        const double top = area.y() + onLast * text_metrics::lineHeightMm(text_.font()) + kQrGapMm;
        if (top + kPixQrSideMm > area.bottom()) return std::nullopt;
        return top;
    }

    TextListing text_;
    QString code_;
};

}  // namespace

QFont orderListingFont() {
    return document({}).font();
}

std::unique_ptr<PageSource> orderListingPages(const QStringList& lines, const QString& pixCode) {
    if (pixCode.isEmpty()) return std::make_unique<TextListing>(document(lines));
    return std::make_unique<ListingWithQr>(lines, pixCode);
}

void printOrderListing(QWidget* parent, const QStringList& lines, const QString& pixCode) {
    const std::unique_ptr<PageSource> pages = orderListingPages(lines, pixCode);
    Dialogs::instance().print(parent, *pages);
}

}  // namespace morven
