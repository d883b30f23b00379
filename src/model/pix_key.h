#pragma once

#include <QString>

namespace morven {

// The kinds of key a PIX account is reached by.
enum class PixKeyKind { Cpf, Cnpj, Email, Phone, Random };

// What a key typed by the shop becomes in the code: its kind and the key as it
// goes into the code, or a refusal saying what kind was expected.
struct PixKey {
    PixKeyKind kind = PixKeyKind::Random;
    QString key;      // empty when refused
    QString refusal;  // empty when accepted
    bool ok() const { return refusal.isEmpty(); }
};

// The kind is told by the shape of the text: an "@" is an e-mail, a leading "+"
// a phone, 8-4-4-4-12 hexadecimal digits a random key, 11 digits a CPF and 14
// a CNPJ (dots, hyphens, slashes and spaces allowed). The key comes out as
// CPF/CNPJ digits only, e-mail in lower case, phone "+55" followed by its 10 or
// 11 digits, random key in lower case.
PixKey normalizedPixKey(const QString& text);

// "CPF", "CNPJ", "e-mail", "telefone", "chave aleatória".
QString pixKeyKindName(PixKeyKind kind);

}  // namespace morven
