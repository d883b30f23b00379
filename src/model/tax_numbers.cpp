#include "tax_numbers.h"

namespace morven {

namespace {

bool allDigits(QStringView text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool allSame(QStringView text) {
    for (QChar c : text)
        if (c != text.front()) return false;
    return true;
}

// Modulo 11: a remainder under 2 gives 0, else 11 less the remainder.
int modulo11Digit(int sum) {
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// A CNPJ character's worth: its code less 48 ("0" is 0, "A" is 17).
int cnpjValue(QChar c) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    return digit || letter ? c.unicode() - 48 : -1;
}

bool checkDigitsMatch(QStringView text, qsizetype baseLength, int (*digitAfter)(QStringView)) {
    for (qsizetype n = baseLength; n < text.size(); ++n)
        if (digitAfter(text.first(n)) != text[n].unicode() - '0') return false;
    return true;
}

}  // namespace

QString withoutTaxPunctuation(QStringView text) {
    QString out;
    for (QChar c : text)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace())
            out += c;
    return out;
}

int cpfCheckDigit(QStringView digits) {
    if (!allDigits(digits)) return -1;
    // Weights from n + 1 down to 2 over the n digits before.
    int sum = 0;
    const auto n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) sum += (digits[i].unicode() - '0') * (n + 1 - i);
    return modulo11Digit(sum);
}

int cnpjCheckDigit(QStringView chars) {
    // Weights 2 to 9 from the right, starting again at 2 after 9.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = chars.size() - 1; i >= 0; --i) {
        const int value = cnpjValue(chars[i]);
        if (value < 0) return -1;
        sum += value * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return modulo11Digit(sum);
}

bool isValidCpf(QStringView digits) {
    return digits.size() == 11 && allDigits(digits) && !allSame(digits) &&
           checkDigitsMatch(digits, 9, cpfCheckDigit);
}

bool isValidCnpj(QStringView digits) {
    return digits.size() == 14 && allDigits(digits) && !allSame(digits) &&
           checkDigitsMatch(digits, 12, cnpjCheckDigit);
}

}  // namespace morven
