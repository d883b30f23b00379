#include "field_text.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

#include "data_error.h"
#include "dates.h"
#include "field.h"
#include "money.h"

namespace morven {

namespace {

DataError invalidText(const FieldDef& def, const QString& text) {
    return DataError(
        QStringLiteral("'%1' não é um valor válido para o campo '%2'.").arg(text, def.label()));
}

// A whole number read from its digits, never through a floating value: a
// typed fraction other than zeros ("12,5", or "999999999999999999,9956",
// which a long double would round to a whole number) is not whole, and a
// number beyond the 64-bit range is refused rather than wrapped.
std::optional<std::int64_t> parseWholeNumber(const QString& text) {
    auto parts = splitDecimalText(text);
    if (!parts) return std::nullopt;
    for (QChar c : parts->fraction)
        if (c != QLatin1Char('0')) return std::nullopt;
    QString digits = parts->integer;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.isEmpty()) digits = QStringLiteral("0");
    if (digits.size() > 19) return std::nullopt;
    bool ok = false;
    const qint64 value = (parts->negative ? QLatin1Char('-') + digits : digits).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QString editText(const FieldDef& def, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Real:
            return decimalText(value.rawReal(), 15);
        case Value::Kind::Money: {
            QString plain = Money::fromUnits(value.rawInt()).toPlainString();
            if (plain.endsWith(QLatin1String(".00"))) plain.chop(3);
            return plain.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        case Value::Kind::DateTime:
            return Dates::toDisplay(value.toDateTime());
        case Value::Kind::Boolean:
            return formatFieldValue(def, value);
        default:
            return value.toText();
    }
}

std::optional<long double> parseDecimal(const QString& input) {
    auto parts = splitDecimalText(input);
    if (!parts) return std::nullopt;
    const bool negative = parts->negative;
    const QString& intPart = parts->integer;
    const QString& fracPart = parts->fraction;
    if (intPart.size() > 18) return std::nullopt;
    QByteArray plain = (intPart.isEmpty() ? QStringLiteral("0") : intPart).toLatin1();
    if (!fracPart.isEmpty()) plain += '.' + fracPart.toLatin1();
    long double value = std::strtold(plain.constData(), nullptr);
    return negative ? -value : value;
}

QString decimalText(long double value, int maxDecimals) {
    if (!std::isfinite(value)) return {};
    QString text = QString::number(static_cast<double>(value), 'f', maxDecimals);
    // Keep what a person typed: at most 15 significant digits.
    if (maxDecimals > 0) {
        QString g = QString::number(static_cast<double>(value), 'g', 15);
        if (!g.contains(QLatin1Char('e')) && g.size() < text.size()) text = g;
    }
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<QDate> parseDate(const QString& text) {
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QDateTime> parseMoment(const QString& input) {
    return Dates::fromDisplay(input);
}

Value valueFromText(const FieldDef& def, const QString& text) {
    if (def.type == FieldType::Text || def.type == FieldType::Memo) return Value::text(text);
    if (text.trimmed().isEmpty()) return {};
    switch (def.type) {
        case FieldType::DateTime: {
            auto moment = parseMoment(text);
            if (!moment) throw invalidText(def, text);
            if (!Dates::inRange(moment->date())) throw DataError(Dates::outOfRangeText());
            return Value::dateTime(*moment);
        }
        case FieldType::Money: {
            auto money = Money::parse(text);
            if (!money) throw invalidText(def, text);
            return Value::money(*money);
        }
        case FieldType::Real: {
            auto number = parseDecimal(text);
            if (!number) throw invalidText(def, text);
            return Value::real(static_cast<double>(*number));
        }
        case FieldType::Boolean:
            return parseFieldText(def, text);
        default: {
            auto number = parseWholeNumber(text);
            if (!number) throw invalidText(def, text);
            return Value::integer(*number);
        }
    }
}

}  // namespace morven
