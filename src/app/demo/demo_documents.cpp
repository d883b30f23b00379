#include "demo_documents.h"

#include <QStringList>

#include "demo_random.h"

namespace morven::demo {

namespace {

// Check digit of the Brazilian modulus 11 rule with the given weights.
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += digits[i] * weights[i];
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

std::vector<int> randomDigits(DemoRandom& random, int count) {
    std::vector<int> d;
    d.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) d.push_back(random.between(0, 9));
    return d;
}

QString digitsText(const std::vector<int>& d, std::size_t from, std::size_t count) {
    QString s;
    for (std::size_t i = from; i < from + count; ++i) s += QChar(u'0' + d[i]);
    return s;
}

}  // namespace

QString cpf(DemoRandom& random) {
    std::vector<int> d = randomDigits(random, 9);
    d.push_back(checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digitsText(d, 0, 3), digitsText(d, 3, 3), digitsText(d, 6, 3), digitsText(d, 9, 2));
}

QString cnpj(DemoRandom& random) {
    std::vector<int> d = randomDigits(random, 8);
    for (int x : {0, 0, 0, 1}) d.push_back(x);
    d.push_back(checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(digitsText(d, 0, 2), digitsText(d, 2, 3), digitsText(d, 5, 3), digitsText(d, 8, 4),
             digitsText(d, 12, 2));
}

QString rg(DemoRandom& random) {
    std::vector<int> d = randomDigits(random, 8);
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += d[i] * static_cast<int>(i + 2);
    int check = sum % 11;
    QString last = check == 10 ? QStringLiteral("X") : QString::number(check);
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digitsText(d, 0, 2), digitsText(d, 2, 3), digitsText(d, 5, 3), last);
}

QString cep(DemoRandom& random, int prefixFrom, int prefixTo) {
    return QStringLiteral("%1-%2")
        .arg(random.between(prefixFrom, prefixTo), 5, 10, QLatin1Char('0'))
        .arg(random.between(0, 999), 3, 10, QLatin1Char('0'));
}

QString landline(DemoRandom& random) {
    return QStringLiteral("(19) 34%1-%2")
        .arg(random.between(0, 99), 2, 10, QLatin1Char('0'))
        .arg(random.between(0, 9999), 4, 10, QLatin1Char('0'));
}

QString mobile(DemoRandom& random) {
    return QStringLiteral("(19) 9%1-%2")
        .arg(random.between(7000, 9999), 4, 10, QLatin1Char('0'))
        .arg(random.between(0, 9999), 4, 10, QLatin1Char('0'));
}

QString compactMobile(DemoRandom& random) {
    return mobile(random).remove(QLatin1Char(' '));
}

QString plainWord(const QString& word) {
    QString out;
    for (QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128) out += c.toLower();
    return out;
}

QString emailOf(const QString& name, const QString& domain) {
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first = plainWord(words.value(0));
    QString last = words.size() > 1 ? plainWord(words.back()) : QString();
    return (last.isEmpty() ? first : first + QLatin1Char('.') + last) + QLatin1Char('@') + domain;
}

}  // namespace morven::demo
