#include "pix_key.h"

#include <QRegularExpression>

#include "tax_numbers.h"

namespace morven {

namespace {

// The longest key the account directory holds (an e-mail).
constexpr qsizetype kMaxKeyLength = 77;

PixKey accepted(PixKeyKind kind, const QString& key) {
    return {kind, key, {}};
}
PixKey refused(PixKeyKind kind, const QString& why) {
    return {kind, {}, why};
}

bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

PixKey emailKey(const QString& text) {
    // A local part of the usual characters, a domain of labels with letters,
    // digits and inner hyphens, ending in a name of two letters or more.
    static const QRegularExpression shape(
        QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]{1,64}@"
                       "(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]{2,63}$"));
    const QString key = text.toLower();
    if (key.size() > kMaxKeyLength || !shape.match(key).hasMatch())
        return refused(PixKeyKind::Email,
                       QStringLiteral("A chave PIX parece um e-mail, mas \"%1\" não é um e-mail "
                                      "válido (como loja@exemplo.com.br).")
                           .arg(text));
    return accepted(PixKeyKind::Email, key);
}

PixKey phoneKey(const QString& text) {
    QString digits;
    for (QChar c : text.mid(1))
        if (!c.isSpace() && c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('-'))
            digits += c;
    const QString why = QStringLiteral(
        "A chave PIX parece um telefone: escreva +55, o DDD e o número, com 10 ou 11 "
        "algarismos depois do 55 (como +55 11 98765-4321).");
    if (!isDigits(digits) || !digits.startsWith(QLatin1String("55")))
        return refused(PixKeyKind::Phone, why);
    const QString national = digits.mid(2);
    const bool areaCode =
        national.size() >= 2 && national[0] != QLatin1Char('0') && national[1] != QLatin1Char('0');
    if (national.size() < 10 || national.size() > 11 || !areaCode)
        return refused(PixKeyKind::Phone, why);
    return accepted(PixKeyKind::Phone, QStringLiteral("+55") + national);
}

PixKey taxNumberKey(const QString& digits) {
    if (digits.size() == 11) {
        if (isValidCpf(digits)) return accepted(PixKeyKind::Cpf, digits);
        return refused(PixKeyKind::Cpf,
                       QStringLiteral("A chave PIX tem 11 algarismos, como um CPF, mas os dígitos "
                                      "verificadores do CPF não conferem. Um telefone começa por "
                                      "+55."));
    }
    if (isValidCnpj(digits)) return accepted(PixKeyKind::Cnpj, digits);
    return refused(PixKeyKind::Cnpj,
                   QStringLiteral("A chave PIX tem 14 algarismos, como um CNPJ, mas os dígitos "
                                  "verificadores do CNPJ não conferem."));
}

bool looksLikeUuid(const QString& text) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return uuid.match(text).hasMatch();
}

}  // namespace

QString pixKeyKindName(PixKeyKind kind) {
    switch (kind) {
        case PixKeyKind::Cpf:
            return QStringLiteral("CPF");
        case PixKeyKind::Cnpj:
            return QStringLiteral("CNPJ");
        case PixKeyKind::Email:
            return QStringLiteral("e-mail");
        case PixKeyKind::Phone:
            return QStringLiteral("telefone");
        case PixKeyKind::Random:
            break;
    }
    return QStringLiteral("chave aleatória");
}

PixKey normalizedPixKey(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return refused(PixKeyKind::Random, QStringLiteral("Informe a chave PIX da loja."));
    if (typed.contains(QLatin1Char('@'))) return emailKey(typed);
    if (typed.startsWith(QLatin1Char('+'))) return phoneKey(typed);
    if (looksLikeUuid(typed)) return accepted(PixKeyKind::Random, typed.toLower());
    const QString digits = withoutTaxPunctuation(typed);
    if (isDigits(digits) && (digits.size() == 11 || digits.size() == 14))
        return taxNumberKey(digits);
    return refused(PixKeyKind::Random,
                   QStringLiteral("A chave PIX \"%1\" não é de nenhum tipo aceito: CPF (11 "
                                  "algarismos), CNPJ (14 algarismos), e-mail, telefone (+55, DDD "
                                  "e número) ou chave aleatória (como "
                                  "123e4567-e89b-12d3-a456-426614174000).")
                       .arg(typed));
}

}  // namespace morven
