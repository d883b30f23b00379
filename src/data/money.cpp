#include "money.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "data_error.h"

namespace morven {

namespace {

constexpr long double kMaxUnits = 9223372036854775807.0L;

// Rounds to an integer, halves to even; nearbyintl follows the default
// rounding mode, which is round-to-nearest-even.
long double roundHalfEven(long double v) {
    return std::nearbyint(v);
}

std::int64_t checkedUnits(long double units) {
    if (!std::isfinite(units) || std::fabs(units) >= kMaxUnits)
        throw DataError(QStringLiteral("Valor monetário fora do limite permitido."));
    return static_cast<std::int64_t>(units);
}

}  // namespace

long double roundMoney(long double value) {
    return roundHalfEven(value * Money::kScale) / Money::kScale;
}

Money Money::fromDouble(long double value) {
    // Values that come from a double (such as 12.345 stored as 12.3449999...)
    // are first brought to the decimal they print as, so that "halves" are
    // recognised as the user wrote them: round to 15 significant digits first.
    long double scaled = value * kScale;
    if (std::isfinite(scaled)) {
        long double magnitude = std::fabs(scaled);
        if (magnitude > 0 && magnitude < 1e15L) {
            int digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
            long double p = std::pow(10.0L, 15 - digits);
            scaled = std::nearbyint(scaled * p) / p;
        }
    }
    return fromUnits(checkedUnits(roundHalfEven(scaled)));
}

std::optional<Money> Money::parse(const QString& input) {
    QString text = input.trimmed();
    text.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    // pt-BR: the comma is the decimal separator and the dot groups thousands.
    // A text with a dot and no comma is read with the dot as the decimal point
    // when it does not look like grouping ("12.5", but "1.234" is a thousand).
    int comma = text.lastIndexOf(QLatin1Char(','));
    QString intPart, fracPart;
    if (comma >= 0) {
        intPart = text.left(comma);
        fracPart = text.mid(comma + 1);
        intPart.remove(QLatin1Char('.'));
    } else {
        int dot = text.lastIndexOf(QLatin1Char('.'));
        bool grouping = dot >= 0 && text.count(QLatin1Char('.')) >= 1 &&
                        text.size() - dot - 1 == 3 &&
                        text.count(QLatin1Char('.')) * 4 <= text.size();
        if (dot >= 0 && !grouping) {
            intPart = text.left(dot);
            fracPart = text.mid(dot + 1);
        } else {
            intPart = text;
            intPart.remove(QLatin1Char('.'));
        }
    }
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
    for (QChar c : intPart + fracPart)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    if (intPart.size() > 15) return std::nullopt;
    // Exact decimal: units from the digits, rounding the fifth decimal on.
    std::int64_t units = intPart.isEmpty() ? 0 : intPart.toLongLong() * kScale;
    QString frac4 = fracPart.left(4).leftJustified(4, QLatin1Char('0'));
    units += frac4.toLongLong();
    QString rest = fracPart.mid(4);
    if (!rest.isEmpty()) {
        int first = rest.at(0).digitValue();
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0')) beyond = true;
        if (first > 5 || (first == 5 && (beyond || (units % 2) != 0))) ++units;
    }
    return fromUnits(negative ? -units : units);
}

QString Money::toPlainString() const {
    std::int64_t a = units_ < 0 ? -units_ : units_;
    QString s = QString::number(a / kScale);
    std::int64_t frac = a % kScale;
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.size() > 2 && f.endsWith(QLatin1Char('0'))) f.chop(1);
    return (units_ < 0 ? QStringLiteral("-") : QString()) + s + QLatin1Char('.') + f;
}

QString Money::toDisplayString() const {
    // Two decimals; the shown value rounds half away from zero, as printed
    // prices are read by people (0,125 shows 0,13).
    std::int64_t a = units_ < 0 ? -units_ : units_;
    std::int64_t cents = (a + 50) / 100;
    a = cents;
    if (units_ < 0) cents = -cents;
    QString intText = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(a / 100);
    QString frac = QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + intText + QLatin1Char(',') + frac;
}

Money operator+(Money a, Money b) {
    std::int64_t r;
    if (__builtin_add_overflow(a.units_, b.units_, &r))
        throw DataError(QStringLiteral("Valor monetário fora do limite permitido."));
    return Money::fromUnits(r);
}

Money operator-(Money a, Money b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a.units_, b.units_, &r))
        throw DataError(QStringLiteral("Valor monetário fora do limite permitido."));
    return Money::fromUnits(r);
}

}  // namespace morven
