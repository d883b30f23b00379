/*
 * Turns a number into text by a format of up to three sections. formatNumber picks the section by
 * the sign of the value, parsePattern splits that section into prefix, digit pattern and suffix,
 * and render rounds a magnitude and builds the text. The sign is never render's concern: it comes
 * from the text of a negative section or is added by formatNumber.
 */
#include "display_format.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace morven {

namespace {

struct Pattern {
    bool hasDigits = false;
    QString prefix, suffix;
    int minInt = 0;   // zeros before the point
    int minFrac = 0;  // zeros after the point
    int maxFrac = 0;  // zeros and # after the point
    bool grouping = false;
};

// The pattern runs from the first to the last of 0, # . and comma. "R$ ,0.00" gives the prefix "R$
// ", grouping, one forced digit before the point and two after it.
Pattern parsePattern(const QString& section) {
    Pattern p;
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
            c == QLatin1Char(',')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // With no placeholder the whole section is fixed text, kept in prefix for render.
    if (first < 0) {
        p.prefix = section;
        return p;
    }
    p.hasDigits = true;
    p.prefix = section.left(first);
    p.suffix = section.mid(last + 1);
    QString digits = section.mid(first, last - first + 1);
    int point = digits.indexOf(QLatin1Char('.'));
    QString intPart = point >= 0 ? digits.left(point) : digits;
    QString fracPart = point >= 0 ? digits.mid(point + 1) : QString();
    // Only a comma before the point turns grouping on.
    p.grouping = intPart.contains(QLatin1Char(','));
    p.minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    p.minFrac = static_cast<int>(fracPart.count(QLatin1Char('0')));
    p.maxFrac =
        static_cast<int>(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    return p;
}

// Expects a magnitude that is finite and not negative.
QString render(long double magnitude, const Pattern& p) {
    // A section without digit placeholders is shown as it is written.
    if (!p.hasDigits) return p.prefix;
    long double scale = std::pow(10.0L, p.maxFrac);
    long double scaled = std::floor(magnitude * scale + 0.5L);
    // Remove binary noise before rounding (2.675 is 2.67499999...).
    long double nudged = std::floor(std::nearbyint(magnitude * scale * 1e6L) / 1e6L + 0.5L);
    // For 2.675 with two decimals, 267.4999... is first brought to 267.5 and then rounds to 268.
    // If the extra factor overflows, the plain rounding above stands.
    if (std::isfinite(nudged)) scaled = nudged;
    // Split after rounding, so that a carry reaches the whole part: 1.999 with two decimals is
    // 200, hence 2 and 0.
    long double intValue = std::floor(scaled / scale);
    long double fracValue = scaled - intValue * scale;
    QString intText = QString::number(static_cast<qulonglong>(intValue));
    // Without a forced digit a zero whole part vanishes: 0.5 under "#.00" shows ",50".
    if (intText == QLatin1String("0") && p.minInt == 0) intText.clear();
    while (intText.size() < p.minInt) intText.prepend(QLatin1Char('0'));
    // Groups after the zeros were added, so 12 under ",0000" shows "0.012".
    if (p.grouping && intText.size() > 3) {
        QString grouped;
        int n = static_cast<int>(intText.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) grouped += QLatin1Char('.');
            grouped += intText.at(i);
        }
        intText = grouped;
    }
    QString fracText;
    // Leading zeros are restored first (5 of two decimals is "05"), then trailing ones beyond the
    // forced digits go: 1.5 under "0.0##" goes from "500" to "5".
    if (p.maxFrac > 0) {
        fracText = QString::number(static_cast<qulonglong>(fracValue))
                       .rightJustified(p.maxFrac, QLatin1Char('0'));
        while (fracText.size() > p.minFrac && fracText.endsWith(QLatin1Char('0'))) fracText.chop(1);
    }
    QString number = intText;
    if (!fracText.isEmpty()) number += QLatin1Char(',') + fracText;
    // A pattern of # alone would leave zero without a digit.
    if (number.isEmpty()) number = QStringLiteral("0");
    return p.prefix + number + p.suffix;
}

}  // namespace

QString formatNumber(long double value, const QString& format) {
    // Without a format: up to 15 significant digits, decimal comma, no grouping, so 1234.5 shows
    // "1234,5".
    if (format.isEmpty()) {
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        return br.toString(static_cast<double>(value), 'g', 15).remove(QLatin1Char('.'));
    }
    QStringList sections = format.split(QLatin1Char(';'));
    if (!std::isfinite(value)) return QString();
    // The section is chosen by the value before rounding: 0.001 is not zero here.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return render(0, parsePattern(sections[2]));
    // The section writes its own sign, so the magnitude is passed: -1234.5 under ",0.00;-,0.00"
    // shows "-1.234,50".
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return render(-value, parsePattern(sections[1]));
    Pattern p = parsePattern(sections[0]);
    QString text = render(std::fabs(value), p);
    if (!p.hasDigits) return text;
    // A negative number that rounds to zero shows no sign.
    bool showsNonZero = false;
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0')) showsNonZero = true;
    // The sign goes before the prefix: -5 under "R$ ,0.00" shows "-R$ 5,00", while -0.004 under
    // "0.00" shows "0,00".
    if (value < 0 && showsNonZero) text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace morven
