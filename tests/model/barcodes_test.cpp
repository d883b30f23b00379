// Barcodes as scanned (kinds by length, check digits, what is refused) and the
// scale's variable-measure labels read with the shop's layout.

#include <gtest/gtest.h>

#include <vector>

#include "barcodes.h"

using namespace morven;

namespace {

struct BarcodeCase {
    QString scanned;
    BarcodeKind kind;
    QString stored;  // empty when refused
    QString refusal;
};

TEST(Barcodes, KindsCheckDigitsAndRefusals) {
    const QString wrongDigit =
        QStringLiteral("O código de barras %1 tem o dígito verificador errado (o certo é %2).");
    const QString badLength = QStringLiteral("Um código de barras tem 8, 12, 13 ou 14 algarismos.");
    const QString notDigits = QStringLiteral("Um código de barras tem só algarismos (0 a 9).");
    const std::vector<BarcodeCase> cases = {
        {"96385074", BarcodeKind::Ean8, "96385074", {}},
        {"96385075", BarcodeKind::None, {}, wrongDigit.arg("96385075").arg(4)},
        {"036000291452", BarcodeKind::UpcA, "0036000291452", {}},
        {" 036000291453\t", BarcodeKind::None, {}, wrongDigit.arg("036000291453").arg(2)},
        {"4006381333931", BarcodeKind::Ean13, "4006381333931", {}},
        {"7891234567890", BarcodeKind::None, {}, wrongDigit.arg("7891234567890").arg(5)},
        {"  7891234567895 ", BarcodeKind::Ean13, "7891234567895", {}},
        {"10012345678902", BarcodeKind::Gtin14, "10012345678902", {}},
        {"10012345678900", BarcodeKind::None, {}, wrongDigit.arg("10012345678900").arg(2)},
        {"1234567", BarcodeKind::None, {}, badLength},
        {"123456789012345", BarcodeKind::None, {}, badLength},
        {"4006381 333931", BarcodeKind::None, {}, notDigits},
        {"400638133393A", BarcodeKind::None, {}, notDigits},
        {"-4006381333931", BarcodeKind::None, {}, notDigits},
        {QString::fromUtf8("٤٠٠٦٣٨١٣٣٣٩٣١"), BarcodeKind::None, {}, notDigits},
        {"   ", BarcodeKind::None, {}, QStringLiteral("Informe o código de barras.")},
    };
    for (const BarcodeCase& c : cases) {
        SCOPED_TRACE(c.scanned.toStdString());
        const BarcodeReading reading = readBarcode(c.scanned);
        EXPECT_EQ(reading.kind, c.kind);
        EXPECT_EQ(reading.code, c.stored);
        EXPECT_EQ(reading.refusal, c.refusal);
    }
}

TEST(Barcodes, InStoreRangeIsTheEan13sStartingWithTwo) {
    EXPECT_TRUE(isInStoreEan13("2000002001027"));
    EXPECT_TRUE(isInStoreEan13("2912345678903"));
    EXPECT_FALSE(isInStoreEan13("7891234567895"));
    EXPECT_FALSE(isInStoreEan13("20000020"));  // an EAN-8 is not a scale label
    EXPECT_FALSE(isInStoreEan13("02000002001027"));
}

struct LabelCase {
    ScaleLayout layout;
    QString label;
    int product;
    double weight;
    Money price;
    QString refusal;
};

TEST(ScaleLabels, LayoutsAndLabels) {
    const ScaleLayout grams{"20", 5, ScaleLayout::Weight, 3};
    const ScaleLayout centavos{"23", 4, ScaleLayout::Price, 2};
    const ScaleLayout reais{"2", 6, ScaleLayout::Price, 0};
    const ScaleLayout wide{"25", 5, ScaleLayout::Weight, 3};
    const auto money = [](std::int64_t centavos) {
        return Money::fromUnits(centavos * Money::kCentavo);
    };
    const std::vector<LabelCase> cases = {
        {grams, "2000002001027", 2, 0.102, {}, {}},
        {grams, " 2000002001027 ", 2, 0.102, {}, {}},
        {centavos, "2300150012501", 15, 0, money(1250), {}},
        {reais, "2501234012343", 501234, 0, money(123400), {}},
        {wide, "2501234012343", 1234, 1.234, {}, {}},
        {grams,
         "2000002001028",
         0,
         0,
         {},
         "O código de barras 2000002001028 tem o dígito verificador errado (o certo é 7)."},
        {grams,
         "2300150012501",
         0,
         0,
         {},
         "A etiqueta 2300150012501 não começa com o prefixo 20 da balança."},
        {grams, "200000200102", 0, 0, {}, "Uma etiqueta de balança tem 13 algarismos."},
        {grams, "20000020010a7", 0, 0, {}, "Uma etiqueta de balança tem 13 algarismos."},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const ScaleLabelReading reading = readScaleLabel(c.layout, c.label);
        EXPECT_EQ(reading.refusal, c.refusal);
        EXPECT_EQ(reading.productCode, c.product);
        EXPECT_DOUBLE_EQ(reading.weight, c.weight);
        EXPECT_EQ(reading.price, c.price);
    }
}

TEST(ScaleLabels, InvalidLayoutsAreRefusedWithTheirReason) {
    const QString prefix = QStringLiteral(
        "O prefixo da etiqueta da balança tem 1 ou 2 algarismos e começa com 2 (de 20 a 29).");
    const QString code = QStringLiteral("O código do produto na etiqueta tem de 4 a 6 algarismos.");
    const std::vector<std::pair<ScaleLayout, QString>> cases = {
        {{"20", 5, ScaleLayout::Weight, 3}, {}},
        {{"2", 4, ScaleLayout::Price, 2}, {}},
        {{"", 5, ScaleLayout::Weight, 3}, prefix},
        {{"30", 5, ScaleLayout::Weight, 3}, prefix},
        {{"201", 5, ScaleLayout::Weight, 3}, prefix},
        {{"2a", 5, ScaleLayout::Weight, 3}, prefix},
        {{"20", 3, ScaleLayout::Weight, 3}, code},
        {{"20", 7, ScaleLayout::Weight, 3}, code},
        {{"20", 5, ScaleLayout::Weight, 4}, "O peso na etiqueta tem de 0 a 3 casas decimais."},
        {{"20", 5, ScaleLayout::Price, 3}, "O preço na etiqueta tem de 0 a 2 casas decimais."},
        {{"20", 5, ScaleLayout::Price, -1}, "O preço na etiqueta tem de 0 a 2 casas decimais."},
    };
    for (const auto& [layout, refusal] : cases) {
        SCOPED_TRACE(layout.prefix.toStdString() + " " + std::to_string(layout.codeDigits));
        EXPECT_EQ(scaleLayoutRefusal(layout), refusal);
        const ScaleLabelReading reading = readScaleLabel(layout, "2000002001027");
        if (!refusal.isEmpty()) {
            EXPECT_EQ(reading.refusal, refusal);
        }
    }
}

TEST(ScaleLabels, QuantityForAPriceIsRoundedToThreeDecimals) {
    const auto money = [](std::int64_t centavos) {
        return Money::fromUnits(centavos * Money::kCentavo);
    };
    EXPECT_EQ(quantityForPrice(money(1250), money(2500)), 0.5);
    EXPECT_EQ(quantityForPrice(money(1000), money(2999)), 0.333);  // 0,33344...
    EXPECT_EQ(quantityForPrice(money(1000), money(1500)), 0.667);  // 0,66666...
    EXPECT_EQ(quantityForPrice(money(1250), Money{}), std::nullopt);
    EXPECT_EQ(quantityForPrice(money(1250), money(-100)), std::nullopt);
}

}  // namespace
