// The shop's PIX key: its kind told by its shape, checked, and written as it
// goes into the code; and the check digits of the tax numbers.

#include <gtest/gtest.h>

#include "pix_key.h"
#include "tax_numbers.h"

using namespace morven;

namespace {

struct KeyCase {
    const char* typed;
    PixKeyKind kind;
    const char* key;      // empty: refused
    const char* refusal;  // a part of the message when refused
};

TEST(PixKey, IsToldByItsShapeCheckedAndNormalized) {
    const KeyCase cases[] = {
        {"123.456.789-09", PixKeyKind::Cpf, "12345678909", ""},
        {" 12345678909 ", PixKeyKind::Cpf, "12345678909", ""},
        {"123.456.789-00", PixKeyKind::Cpf, "", "dígitos verificadores do CPF"},
        {"111.111.111-11", PixKeyKind::Cpf, "", "dígitos verificadores do CPF"},
        // 11 digits that are no CPF: a phone is asked for with its +55.
        {"11987654321", PixKeyKind::Cpf, "", "começa por +55"},
        {"11.222.333/0001-81", PixKeyKind::Cnpj, "11222333000181", ""},
        {"11.222.333/0001-82", PixKeyKind::Cnpj, "", "dígitos verificadores do CNPJ"},
        {"00.000.000/0000-00", PixKeyKind::Cnpj, "", "dígitos verificadores do CNPJ"},
        {"Loja@Exemplo.COM.br", PixKeyKind::Email, "loja@exemplo.com.br", ""},
        {"joao.silva+pix@mail-1.com", PixKeyKind::Email, "joao.silva+pix@mail-1.com", ""},
        {"loja@exemplo", PixKeyKind::Email, "", "não é um e-mail válido"},
        {"loja@@exemplo.com", PixKeyKind::Email, "", "não é um e-mail válido"},
        {"lo ja@exemplo.com", PixKeyKind::Email, "", "não é um e-mail válido"},
        {"loja@-exemplo.com", PixKeyKind::Email, "", "não é um e-mail válido"},
        {"+55 (11) 98765-4321", PixKeyKind::Phone, "+5511987654321", ""},
        {"+55 11 3333-4444", PixKeyKind::Phone, "+551133334444", ""},
        {"+1 212 555 1234", PixKeyKind::Phone, "", "+55"},
        {"+55 11 9876", PixKeyKind::Phone, "", "10 ou 11 algarismos"},
        {"+55 11 987654-43210", PixKeyKind::Phone, "", "10 ou 11 algarismos"},
        {"+55 01 98765-4321", PixKeyKind::Phone, "", "o DDD"},
        {"+55 11 9876a-4321", PixKeyKind::Phone, "", "telefone"},
        {"123E4567-E89B-12D3-A456-426614174000", PixKeyKind::Random,
         "123e4567-e89b-12d3-a456-426614174000", ""},
        {"123e4567-e89b-12d3-a456-42661417400", PixKeyKind::Random, "", "chave aleatória"},
        {"", PixKeyKind::Random, "", "Informe a chave PIX"},
        {"loja do zé", PixKeyKind::Random, "", "CPF (11 algarismos), CNPJ"},
        {"1234567890123", PixKeyKind::Random, "", "não é de nenhum tipo"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const PixKey key = normalizedPixKey(QString::fromUtf8(c.typed));
        EXPECT_EQ(key.kind, c.kind);
        EXPECT_EQ(key.key, QString::fromUtf8(c.key));
        EXPECT_EQ(key.ok(), *c.key != '\0');
        EXPECT_TRUE(key.refusal.contains(QString::fromUtf8(c.refusal)))
            << key.refusal.toStdString();
    }
}

TEST(TaxNumbers, CheckDigits) {
    EXPECT_EQ(withoutTaxPunctuation(u"123.456.789-09"), QStringLiteral("12345678909"));
    EXPECT_EQ(withoutTaxPunctuation(u"11.222.333 / 0001-81"), QStringLiteral("11222333000181"));

    EXPECT_EQ(cpfCheckDigit(u"123456789"), 0);
    EXPECT_EQ(cpfCheckDigit(u"1234567890"), 9);
    EXPECT_EQ(cpfCheckDigit(u"12345678a"), -1);
    EXPECT_EQ(cnpjCheckDigit(u"112223330001"), 8);
    EXPECT_EQ(cnpjCheckDigit(u"1122233300018"), 1);
    // The alphanumeric CNPJ: letters are worth their code less 48 (the Receita
    // Federal's example 12.ABC.345/01DE-35).
    EXPECT_EQ(cnpjCheckDigit(u"12ABC34501DE"), 3);
    EXPECT_EQ(cnpjCheckDigit(u"12ABC34501DE3"), 5);
    EXPECT_EQ(cnpjCheckDigit(u"12abc34501de"), -1);

    EXPECT_TRUE(isValidCpf(u"52998224725"));
    EXPECT_FALSE(isValidCpf(u"52998224724"));
    EXPECT_FALSE(isValidCpf(u"5299822472"));
    EXPECT_FALSE(isValidCpf(u"00000000000"));
    EXPECT_TRUE(isValidCnpj(u"11222333000181"));
    EXPECT_FALSE(isValidCnpj(u"11222333000180"));
    EXPECT_FALSE(isValidCnpj(u"1122233300018"));
    // Not accepted until the alphanumeric CNPJ is.
    EXPECT_FALSE(isValidCnpj(u"12ABC34501DE35"));
}

}  // namespace
