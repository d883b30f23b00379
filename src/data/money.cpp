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

// The size of a count of units; the most negative count has one too.
std::uint64_t magnitude(std::int64_t units) {
    return units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

}  // namespace

long double roundMoney(long double value) {
    return roundHalfEven(value * Money::kScale) / Money::kScale;
}

namespace {

// A scaled value that comes from a double (such as 12.345 stored as
// 12.3449999...) is first brought to the decimal it prints as, so that
// "halves" are recognised as the user wrote them: 15 significant digits.
long double asPrinted(long double scaled) {
    if (std::isfinite(scaled)) {
        long double magnitude = std::fabs(scaled);
        if (magnitude > 0 && magnitude < 1e15L) {
            int digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
            long double p = std::pow(10.0L, 15 - digits);
            scaled = std::nearbyint(scaled * p) / p;
        }
    }
    return scaled;
}

}  // namespace

Money Money::fromDouble(long double value) {
    return fromUnits(checkedUnits(roundHalfEven(asPrinted(value * kScale))));
}

Money Money::centavosOf(long double value) {
    constexpr std::int64_t kPerReal = kScale / kCentavo;
    const std::int64_t centavos = checkedUnits(roundHalfEven(asPrinted(value * kPerReal)));
    std::int64_t units;
    if (__builtin_mul_overflow(centavos, kCentavo, &units))
        throw DataError(QStringLiteral("Valor monetário fora do limite permitido."));
    return fromUnits(units);
}

std::optional<DecimalText> splitDecimalText(const QString& input) {
    QString text = input.trimmed();
    text.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    DecimalText out;
    if (text.startsWith(QLatin1Char('-'))) {
        out.negative = true;
        text.remove(0, 1);
    }
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        out.integer = text.left(comma);
        out.fraction = text.mid(comma + 1);
        out.integer.remove(QLatin1Char('.'));
    } else {
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        const bool grouping = dot >= 0 && text.size() - dot - 1 == 3 &&
                              text.count(QLatin1Char('.')) * 4 <= text.size();
        if (dot >= 0 && !grouping) {
            out.integer = text.left(dot);
            out.fraction = text.mid(dot + 1);
        } else {
            out.integer = text;
            out.integer.remove(QLatin1Char('.'));
        }
    }
    if (out.integer.isEmpty() && out.fraction.isEmpty()) return std::nullopt;
    for (QChar c : out.integer + out.fraction)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return out;
}

std::optional<Money> Money::parse(const QString& input) {
    auto parts = splitDecimalText(input);
    if (!parts) return std::nullopt;
    const bool negative = parts->negative;
    const QString& intPart = parts->integer;
    const QString& fracPart = parts->fraction;
    if (intPart.size() > 15) return std::nullopt;
    // Exact decimal: units from the digits, rounding the fifth decimal on. A
    // value beyond the money range is not money.
    std::int64_t units = 0;
    if (!intPart.isEmpty() && __builtin_mul_overflow(intPart.toLongLong(), kScale, &units))
        return std::nullopt;
    QString frac4 = fracPart.left(4).leftJustified(4, QLatin1Char('0'));
    if (__builtin_add_overflow(units, frac4.toLongLong(), &units)) return std::nullopt;
    QString rest = fracPart.mid(4);
    if (!rest.isEmpty()) {
        int first = rest.at(0).digitValue();
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0')) beyond = true;
        if ((first > 5 || (first == 5 && (beyond || (units % 2) != 0))) &&
            __builtin_add_overflow(units, 1, &units))
            return std::nullopt;
    }
    return fromUnits(negative ? -units : units);
}

QString Money::toPlainString() const {
    const std::uint64_t a = magnitude(units_);
    QString s = QString::number(a / kScale);
    QString f = QString::number(a % kScale).rightJustified(4, QLatin1Char('0'));
    while (f.size() > 2 && f.endsWith(QLatin1Char('0'))) f.chop(1);
    return (units_ < 0 ? QStringLiteral("-") : QString()) + s + QLatin1Char('.') + f;
}

Money Money::asShown() const {
    const std::int64_t half = kCentavo / 2;
    const std::int64_t rest = units_ % kCentavo;
    std::int64_t centavos = units_ / kCentavo;
    if (rest >= half) ++centavos;
    if (rest <= -half) --centavos;
    return fromUnits(centavos * kCentavo);
}

QString Money::toDisplayString() const {
    // Two decimals; the shown value rounds half away from zero, as printed
    // prices are read by people (0,125 shows 0,13).
    const std::uint64_t cents = magnitude(asShown().units_) / kCentavo;
    QString intText = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cents / 100);
    QString frac = QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
    return (units_ < 0 && cents != 0 ? QStringLiteral("-") : QString()) + intText +
           QLatin1Char(',') + frac;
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
