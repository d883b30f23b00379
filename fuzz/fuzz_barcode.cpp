// The barcode reader and the scale-label reader on any text: reading never
// fails other than with a message; a code read is all digits, stored as 8, 13
// or 14 of them, reads back to itself and has its own check digit; a label
// read gives a product code and a value that fit the layout's digits.

#include <cmath>
#include <vector>

#include "barcodes.h"
#include "fuzz_support.h"

using namespace morven;

namespace {

void checkBarcode(const QString& text) {
    const BarcodeReading reading = readBarcode(text);
    if (!reading.ok()) {
        FUZZ_CHECK(reading.kind == BarcodeKind::None && reading.code.isEmpty(), text);
        return;
    }
    const QString& code = reading.code;
    FUZZ_CHECK(code.size() == 8 || code.size() == 13 || code.size() == 14, text);
    FUZZ_CHECK(gs1CheckDigit(code.left(code.size() - 1)) == code.back().digitValue(), text);
    const BarcodeReading again = readBarcode(code);
    FUZZ_CHECK(again.ok() && again.code == code, text);
}

void checkLabel(const ScaleLayout& layout, const QString& text) {
    const ScaleLabelReading reading = readScaleLabel(layout, text);
    if (!reading.ok()) {
        FUZZ_CHECK(reading.productCode == 0 && reading.weight == 0 && reading.price == Money{},
                   text);
        return;
    }
    FUZZ_CHECK(isInStoreEan13(text.trimmed()) && readBarcode(text).ok(), text);
    FUZZ_CHECK(reading.productCode >= 0 && reading.productCode < std::pow(10, layout.codeDigits),
               text);
    FUZZ_CHECK(reading.weight >= 0 && reading.price.units() >= 0, text);
    FUZZ_CHECK(
        layout.content == ScaleLayout::Weight ? reading.price == Money{} : reading.weight == 0,
        text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<ScaleLayout> layouts = {
        {"20", 5, ScaleLayout::Weight, 3}, {"2", 6, ScaleLayout::Price, 2},
        {"29", 4, ScaleLayout::Price, 0},  {"2", 4, ScaleLayout::Weight, 3},
        {"20", 6, ScaleLayout::Price, 2},
    };
    const QString text = fuzz::textOf(data, size);
    checkBarcode(text);
    for (const ScaleLayout& layout : layouts) checkLabel(layout, text);
    if (const std::optional<double> q = quantityForPrice(Money::fromUnits(static_cast<int>(size)),
                                                         Money::fromUnits(1 + size % 7)))
        FUZZ_CHECK(*q >= 0, text);
    return 0;
}
