#include "order_listing_print.h"

#include "dialogs.h"
#include "text_listing.h"

namespace morven {

namespace {

constexpr double kFontPoints = 8;

TextListing document(const QStringList& lines) {
    TextListing listing(lines, QStringLiteral("PEDIDO"));
    listing.setFontSize(kFontPoints);
    return listing;
}

}  // namespace

QFont orderListingFont() {
    return document({}).font();
}

void printOrderListing(QWidget* parent, const QStringList& lines) {
    TextListing listing = document(lines);
    Dialogs::instance().print(parent, listing);
}

}  // namespace morven
