// The static PIX code: the CRC, whole codes against written-down examples, the
// folding and cutting of the name and city, what cannot be encoded, and the
// reader's refusals.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "data_error.h"
#include "pix_code.h"

using namespace morven;

namespace {

// The static example of the Banco Central's BR Code manual (Manual de Padrões
// para Iniciação do Pix, static BR Code with a random key and no amount), as
// published, CRC 1D3D.
const QString kManualExample = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D");

// Built by hand from the field rules; their CRCs were worked out apart from
// this program (python: binascii.crc_hqx(body, 0xFFFF)).
const QString kOrderExample = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865406150."
    "005802BR5913FULANO DE TAL6008BRASILIA62150511PEDIDO000426304AA82");
const QString kLongNamesExample = QStringLiteral(
    "00020126410014br.gov.bcb.pix0119loja@exemplo.com.br52040000530398654040.015802BR5925JOSE DA "
    "CONCEICAO MAGALHA6015SAO JOSE DOS CA62070503***6304DED9");

Money reais(std::int64_t centavos) {
    return Money::fromUnits(centavos * Money::kCentavo);
}

PixPayload orderPayload() {
    return {QStringLiteral("123e4567-e12b-12d1-a456-426655440000"), reais(15000),
            QStringLiteral("Fulano de Tal"), QStringLiteral("Brasília"), pixOrderTransactionId(42)};
}

QString crcText(const QString& body) {
    return QStringLiteral("%1").arg(pixCrc16(body.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

TEST(PixCode, CrcIsCcittFalse) {
    EXPECT_EQ(pixCrc16("123456789"), 0x29B1);
    EXPECT_EQ(pixCrc16(""), 0xFFFF);
    for (const QString& code : {kManualExample, kOrderExample, kLongNamesExample}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(crcText(code.chopped(4)), code.right(4));
    }
}

TEST(PixCode, WholeCodesAreTheExamples) {
    EXPECT_EQ(pixCode(orderPayload()), kOrderExample);
    EXPECT_EQ(pixCode({QStringLiteral("loja@exemplo.com.br"), reais(1),
                       QStringLiteral("José da Conceição Magalhães"),
                       QStringLiteral("São José dos Campos")}),
              kLongNamesExample);

    const PixReading manual = parsePixCode(kManualExample);
    ASSERT_TRUE(manual.ok()) << manual.refusal.toStdString();
    EXPECT_FALSE(manual.hasAmount);
    EXPECT_EQ(manual.payload, (PixPayload{QStringLiteral("123e4567-e12b-12d1-a456-426655440000"),
                                          Money(), QStringLiteral("Fulano de Tal"),
                                          QStringLiteral("BRASILIA"), QStringLiteral("***")}));
}

TEST(PixCode, ReadsBackWhatItWrites) {
    const PixPayload payloads[] = {
        orderPayload(),
        {QStringLiteral("+5511987654321"), reais(999999999999), QStringLiteral("Açaí & Cia"),
         QStringLiteral("Belém"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")},
        {QString(77, QLatin1Char('k')), reais(5), QStringLiteral("N"), QStringLiteral("X")},
    };
    for (const PixPayload& payload : payloads) {
        const QString code = pixCode(payload);
        SCOPED_TRACE(code.toStdString());
        // Pasted with blanks around it and the CRC in small letters.
        const PixReading reading =
            parsePixCode(QStringLiteral(" \n") + code.chopped(4) + code.right(4).toLower() + u' ');
        ASSERT_TRUE(reading.ok()) << reading.refusal.toStdString();
        EXPECT_TRUE(reading.hasAmount);
        PixPayload folded = payload;
        folded.name = pixFoldedText(payload.name, 25);
        folded.city = pixFoldedText(payload.city, 15);
        EXPECT_EQ(reading.payload, folded);
        EXPECT_EQ(pixCode(reading.payload), code);
    }
}

TEST(PixCode, NamesAndCitiesAreFoldedAndCut) {
    struct Case {
        const char* text;
        qsizetype length;
        const char* folded;
    };
    const Case cases[] = {
        {"Fulano de Tal", 25, "FULANO DE TAL"},
        {"São João d'Aliança", 25, "SAO JOAO D'ALIANCA"},
        {"  José \t da   Silva ", 25, "JOSE DA SILVA"},
        {"Conceição Magalhães Comércio Ltda", 25, "CONCEICAO MAGALHAES COMER"},
        {"São José dos Campos", 15, "SAO JOSE DOS CA"},
        {"Rio de Janeiro Norte", 15, "RIO DE JANEIRO"},  // no blank left at the cut
        {"Açaí nº 1 – Straße", 25, "ACAI NO 1 STRASSE"},
        {"ÀÉÎÕÜÇ àéîõüç", 25, "AEIOUC AEIOUC"},
        {"€ ★", 25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pixFoldedText(QString::fromUtf8(c.text), c.length), QString::fromUtf8(c.folded));
    }
    EXPECT_EQ(pixOrderTransactionId(42), QStringLiteral("PEDIDO00042"));
    EXPECT_EQ(pixOrderTransactionId(1), QStringLiteral("PEDIDO00001"));
    EXPECT_EQ(pixOrderTransactionId(123456), QStringLiteral("PEDIDO123456"));
}

TEST(PixCode, RefusesWhatCannotBeEncoded) {
    struct Case {
        const char* what;
        PixPayload payload;
        const char* refusal;
    };
    auto with = [](auto change) {
        PixPayload p = orderPayload();
        change(p);
        return p;
    };
    const Case cases[] = {
        {"no key", with([](PixPayload& p) { p.key = QStringLiteral("  "); }), "Falta a chave"},
        {"key of 78", with([](PixPayload& p) { p.key = QString(78, QLatin1Char('k')); }),
         "no máximo 77"},
        {"key with an accent", with([](PixPayload& p) { p.key = QStringLiteral("zé@x.com"); }),
         "caracteres"},
        {"zero", with([](PixPayload& p) { p.amount = Money(); }), "maior que zero"},
        {"negative", with([](PixPayload& p) { p.amount = reais(-100); }), "maior que zero"},
        {"part of a centavo", with([](PixPayload& p) { p.amount = Money::fromUnits(12345); }),
         "centavos inteiros"},
        {"too large", with([](PixPayload& p) { p.amount = reais(1000000000000); }),
         "grande demais"},
        {"no name", with([](PixPayload& p) { p.name = QStringLiteral(" € "); }), "Falta o nome"},
        {"no city", with([](PixPayload& p) { p.city.clear(); }), "Falta a cidade"},
        {"id with a hyphen", with([](PixPayload& p) { p.transactionId = QStringLiteral("PED-1"); }),
         "PED-1"},
        {"id of 26", with([](PixPayload& p) { p.transactionId = QString(26, QLatin1Char('A')); }),
         "até 25 letras"},
        {"empty id", with([](PixPayload& p) { p.transactionId.clear(); }), "ou ***"},
        {"id with an accent",
         with([](PixPayload& p) { p.transactionId = QStringLiteral("PEDIDOÇ"); }), "sem acento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString why = pixCodeRefusal(c.payload);
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.refusal))) << why.toStdString();
        try {
            pixCode(c.payload);
            ADD_FAILURE() << "encoded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), why);
        }
    }
}

// A code from fields, each (id, value); the CRC is added when withCrc.
QString codeOf(const std::vector<std::pair<QString, QString>>& fields, bool withCrc = true) {
    QString body;
    for (const auto& [id, value] : fields)
        body += id + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
    if (!withCrc) return body;
    body += QStringLiteral("6304");
    return body + crcText(body);
}

// The order example's fields with one changed (an empty value drops it).
QString orderCodeWith(const QString& id, const std::optional<QString>& value) {
    std::vector<std::pair<QString, QString>> fields = {
        {"00", "01"},
        {"26", "0014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"},
        {"52", "0000"},
        {"53", "986"},
        {"54", "150.00"},
        {"58", "BR"},
        {"59", "FULANO DE TAL"},
        {"60", "BRASILIA"},
        {"62", "0511PEDIDO00042"}};
    std::vector<std::pair<QString, QString>> changed;
    for (auto& f : fields) {
        if (f.first != id)
            changed.push_back(f);
        else if (value)
            changed.emplace_back(f.first, *value);
    }
    return codeOf(changed);
}

TEST(PixCode, ReaderTellsWhatIsWrong) {
    QString staleCrc = kOrderExample;
    staleCrc.replace(QStringLiteral("FULANO"), QStringLiteral("FULANA"));
    const struct {
        const char* what;
        QString code;
        const char* refusal;
    } cases[] = {
        {"empty", QStringLiteral(" \n "), "O código PIX está vazio."},
        {"cut short", kOrderExample.chopped(3), "O código PIX está incompleto."},
        {"a length past the end", QStringLiteral("000201269"), "O código PIX está incompleto."},
        {"wrong CRC", kOrderExample.chopped(1) + u'3',
         "O código de verificação (CRC) não confere."},
        {"changed after the CRC", staleCrc, "O código de verificação (CRC) não confere."},
        {"no CRC", codeOf({{"00", "01"}, {"58", "BR"}}, false), "não termina pelo código"},
        {"CRC not hexadecimal", QStringLiteral("0002016304XYZW"), "não termina pelo código"},
        {"accent", QStringLiteral("000201") + QStringLiteral("5902Zé6304ABCD"), "caracteres"},
        {"line break inside", kOrderExample.left(20) + u'\n' + kOrderExample.mid(20), "caracteres"},
        {"letters for an id", QStringLiteral("000201AB02xx6304ABCD"), "malformado (posição 7)"},
        {"other format", codeOf({{"00", "02"}, {"58", "BR"}}), "indicador de formato (000201)"},
        {"repeated field",
         orderCodeWith("58", "BR")
             .replace(QStringLiteral("5802BR"), QStringLiteral("5802BR5802BR")),
         "repete o campo 58"},
        {"not PIX", orderCodeWith("26", "0014br.gov.bcb.pux0103abc"), "não é de PIX"},
        {"no account", orderCodeWith("26", std::nullopt), "campo 26"},
        {"account malformed", orderCodeWith("26", "0014br.gov.bcb.pix01xx"),
         "malformado no campo 26"},
        {"dynamic", orderCodeWith("26", "0014br.gov.bcb.pix2515pix.example.com"), "dinâmico"},
        {"no key", orderCodeWith("26", "0014br.gov.bcb.pix"), "não traz a chave"},
        {"other currency", orderCodeWith("53", "840"), "a moeda (986, o real)"},
        {"no category", orderCodeWith("52", std::nullopt), "a categoria (campo 52)"},
        {"other country", orderCodeWith("58", "US"), "o país (BR)"},
        {"amount with a comma", orderCodeWith("54", "150,00"), "\"150,00\""},
        {"amount of 3 decimals", orderCodeWith("54", "1.500"), "\"1.500\""},
        {"amount zero", orderCodeWith("54", "0.00"), "é zero"},
        {"no name", orderCodeWith("59", std::nullopt), "nome de quem recebe (campo 59)"},
        {"name of 26", orderCodeWith("59", QString(26, QLatin1Char('N'))), "passa de 25"},
        {"city of 16", orderCodeWith("60", QString(16, QLatin1Char('C'))), "passa de 15"},
        {"no transaction id", orderCodeWith("62", std::nullopt), "identificador da transação"},
        {"bad transaction id", orderCodeWith("62", "0505PED-1"), "\"PED-1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PixReading reading = parsePixCode(c.code);
        EXPECT_FALSE(reading.ok());
        EXPECT_TRUE(reading.refusal.contains(QString::fromUtf8(c.refusal)))
            << reading.refusal.toStdString();
        EXPECT_EQ(reading.payload, PixPayload{});
    }
    // A code without an amount, with a message to the receiver and a field
    // this program does not write, is read.
    const PixReading free = parsePixCode(orderCodeWith("54", std::nullopt));
    EXPECT_TRUE(free.ok()) << free.refusal.toStdString();
    EXPECT_FALSE(free.hasAmount);
    const PixReading extra = parsePixCode(
        orderCodeWith("26", "0014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-4266554400000205Grato"));
    EXPECT_TRUE(extra.ok()) << extra.refusal.toStdString();
}

}  // namespace
