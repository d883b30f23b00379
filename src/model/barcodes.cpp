#include "barcodes.h"

#include <cmath>

namespace morven {

namespace {

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

BarcodeKind kindOfLength(qsizetype length) {
    switch (length) {
        case 8:
            return BarcodeKind::Ean8;
        case 12:
            return BarcodeKind::UpcA;
        case 13:
            return BarcodeKind::Ean13;
        case 14:
            return BarcodeKind::Gtin14;
        default:
            return BarcodeKind::None;
    }
}

// The refusal for a code of digits whose last one is its check digit.
QString checkDigitRefusal(const QString& code) {
    const int right = gs1CheckDigit(code.left(code.size() - 1));
    if (right == code.back().digitValue()) return {};
    return QStringLiteral("O código de barras %1 tem o dígito verificador errado (o certo é %2).")
        .arg(code)
        .arg(right);
}

BarcodeReading refused(const QString& why) {
    BarcodeReading reading;
    reading.refusal = why;
    return reading;
}

ScaleLabelReading labelRefused(const QString& why) {
    ScaleLabelReading reading;
    reading.refusal = why;
    return reading;
}

}  // namespace

int gs1CheckDigit(const QString& digitsWithoutCheck) {
    if (digitsWithoutCheck.isEmpty() || !allDigits(digitsWithoutCheck)) return -1;
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digitsWithoutCheck.size() - 1; i >= 0; --i) {
        sum += digitsWithoutCheck.at(i).digitValue() * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

BarcodeReading readBarcode(const QString& scanned) {
    const QString code = scanned.trimmed();
    if (code.isEmpty()) return refused(QStringLiteral("Informe o código de barras."));
    if (!allDigits(code))
        return refused(QStringLiteral("Um código de barras tem só algarismos (0 a 9)."));
    const BarcodeKind kind = kindOfLength(code.size());
    if (kind == BarcodeKind::None)
        return refused(QStringLiteral("Um código de barras tem 8, 12, 13 ou 14 algarismos."));
    if (const QString why = checkDigitRefusal(code); !why.isEmpty()) return refused(why);
    BarcodeReading reading;
    reading.kind = kind;
    reading.code = kind == BarcodeKind::UpcA ? QLatin1Char('0') + code : code;
    return reading;
}

bool isInStoreEan13(const QString& code) {
    return code.size() == 13 && allDigits(code) && code.front() == QLatin1Char('2');
}

QString scaleLayoutRefusal(const ScaleLayout& layout) {
    if (layout.prefix.isEmpty() || layout.prefix.size() > 2 || !allDigits(layout.prefix) ||
        layout.prefix.front() != QLatin1Char('2'))
        return QStringLiteral(
            "O prefixo da etiqueta da balança tem 1 ou 2 algarismos e começa "
            "com 2 (de 20 a 29).");
    if (layout.codeDigits < 4 || layout.codeDigits > 6)
        return QStringLiteral("O código do produto na etiqueta tem de 4 a 6 algarismos.");
    const int most = layout.content == ScaleLayout::Weight ? 3 : 2;
    if (layout.decimals < 0 || layout.decimals > most)
        return layout.content == ScaleLayout::Weight
                   ? QStringLiteral("O peso na etiqueta tem de 0 a 3 casas decimais.")
                   : QStringLiteral("O preço na etiqueta tem de 0 a 2 casas decimais.");
    return {};
}

ScaleLabelReading readScaleLabel(const ScaleLayout& layout, const QString& ean13) {
    if (const QString why = scaleLayoutRefusal(layout); !why.isEmpty()) return labelRefused(why);
    const QString code = ean13.trimmed();
    if (code.size() != 13 || !allDigits(code))
        return labelRefused(QStringLiteral("Uma etiqueta de balança tem 13 algarismos."));
    if (!code.startsWith(layout.prefix))
        return labelRefused(QStringLiteral("A etiqueta %1 não começa com o prefixo %2 da balança.")
                                .arg(code, layout.prefix));
    if (const QString why = checkDigitRefusal(code); !why.isEmpty()) return labelRefused(why);
    const auto start = layout.prefix.size();
    const qint64 value = code.mid(start + layout.codeDigits, layout.valueDigits()).toLongLong();
    ScaleLabelReading reading;
    reading.productCode = code.mid(start, layout.codeDigits).toInt();
    if (layout.content == ScaleLayout::Weight) {
        reading.weight = static_cast<double>(value) / std::pow(10.0, layout.decimals);
    } else {
        std::int64_t units = value;
        for (int i = layout.decimals; i < 4; ++i) units *= 10;
        reading.price = Money::fromUnits(units);
    }
    return reading;
}

std::optional<double> quantityForPrice(Money price, Money salePrice) {
    if (salePrice.units() <= 0) return std::nullopt;
    const long double thousandths = static_cast<long double>(price.units()) * 1000 /
                                    static_cast<long double>(salePrice.units());
    return static_cast<double>(std::round(thousandths) / 1000);
}

}  // namespace morven
