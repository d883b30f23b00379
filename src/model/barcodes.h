#pragma once
// Barcodes as a scanner types them (EAN-8, UPC-A, EAN-13, GTIN-14) and the
// variable-measure labels a shop's scale prints (EAN-13 starting with 2).
// Pure rules: no table, no widget.

#include <QString>
#include <optional>

#include "money.h"

namespace morven {

enum class BarcodeKind { None, Ean8, UpcA, Ean13, Gtin14 };

// The GS1 check digit of a run of digits (the code without its last digit):
// weights 3 and 1 alternating from the right, the digit that brings the sum to
// a multiple of ten. -1 when the text is empty or has anything but digits.
int gs1CheckDigit(const QString& digitsWithoutCheck);

struct BarcodeReading {
    BarcodeKind kind = BarcodeKind::None;
    QString code;     // as stored: up to 14 digits (a UPC-A as its EAN-13)
    QString refusal;  // why it is not a barcode, for the user; empty when read
    bool ok() const { return refusal.isEmpty(); }
};

// Reads what a scanner (or a person) typed: spaces around are dropped, then
// only digits, 8, 12, 13 or 14 of them, with the right check digit.
BarcodeReading readBarcode(const QString& scanned);

// An EAN-13 of the range kept for in-store use (prefixes 20 to 29).
bool isInStoreEan13(const QString& code);

// How the shop's scale writes its labels: the prefix, then the product's code
// in codeDigits digits, then the weight or the price up to the check digit.
struct ScaleLayout {
    enum Content { Weight, Price };
    QString prefix;      // 1 or 2 digits, starting with 2
    int codeDigits = 5;  // 4 to 6
    Content content = Weight;
    int decimals = 3;  // weight: 0 to 3 (grams: 3); price: 0 to 2 (centavos: 2)

    int valueDigits() const { return 12 - static_cast<int>(prefix.size()) - codeDigits; }
};

// Why a layout cannot be used, for the user; empty when it can.
QString scaleLayoutRefusal(const ScaleLayout& layout);

struct ScaleLabelReading {
    int productCode = 0;  // the product's Cod
    double weight = 0;    // kg, for a weight label
    Money price;          // for a price label
    QString refusal;      // empty when read
    bool ok() const { return refusal.isEmpty(); }
};

// Reads a scale label with the shop's layout; its check digit is verified.
ScaleLabelReading readScaleLabel(const ScaleLayout& layout, const QString& ean13);

// The quantity (3 decimals) that costs `price` at `salePrice`; nothing when
// the sale price is not above zero.
std::optional<double> quantityForPrice(Money price, Money salePrice);

}  // namespace morven
