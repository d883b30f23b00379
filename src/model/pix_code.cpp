#include "pix_code.h"

#include <QList>
#include <QRegularExpression>

#include "data_error.h"

namespace morven {

namespace {

const QString kPixGui = QStringLiteral("br.gov.bcb.pix");
constexpr qsizetype kMaxFieldLength = 99;
constexpr qsizetype kMaxName = 25;
constexpr qsizetype kMaxCity = 15;
constexpr qsizetype kMaxTransactionId = 25;
constexpr qsizetype kMaxAmountText = 13;
// The merchant account holds "00" "14" and the GUI, then "01", the key's length and the key.
constexpr qsizetype kMaxKeyLength = kMaxFieldLength - 4 - 14 - 4;

bool isPrintableAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

bool isAsciiAlphanumeric(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isValidTransactionId(QStringView id) {
    if (id == QLatin1String("***")) return true;
    if (id.isEmpty() || id.size() > kMaxTransactionId) return false;
    for (QChar c : id)
        if (!isAsciiAlphanumeric(c)) return false;
    return true;
}

QString transactionIdRefusal(QStringView id) {
    return QStringLiteral(
               "O identificador da transação do PIX (\"%1\") só pode ter até 25 letras "
               "sem acento e algarismos, ou ***.")
        .arg(id);
}

QString field(const QString& id, const QString& value) {
    return id + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

QString amountText(Money amount) {
    const std::int64_t centavos = amount.units() / Money::kCentavo;
    return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

QString hex4(std::uint16_t crc) {
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString keyRefusal(const QString& key) {
    if (key.trimmed().isEmpty()) return QStringLiteral("Falta a chave PIX da loja.");
    if (!isPrintableAscii(key))
        return QStringLiteral("A chave PIX tem caracteres que não cabem num código PIX.");
    if (key.size() > kMaxKeyLength)
        return QStringLiteral("A chave PIX é longa demais para o código (no máximo %1 caracteres).")
            .arg(kMaxKeyLength);
    return {};
}

QString amountRefusal(Money amount) {
    if (amount.units() <= 0) return QStringLiteral("O valor do PIX precisa ser maior que zero.");
    if (amount.units() % Money::kCentavo != 0)
        return QStringLiteral("O valor do PIX precisa ser em centavos inteiros.");
    if (amountText(amount).size() > kMaxAmountText)
        return QStringLiteral("O valor do PIX é grande demais para o código.");
    return {};
}

}  // namespace

QString pixFoldedText(const QString& text, qsizetype maxLength) {
    QString plain;
    bool space = false;
    for (QChar c : text.toUpper().normalized(QString::NormalizationForm_KD)) {
        if (c.isSpace()) {
            space = !plain.isEmpty();
            continue;
        }
        if (c.unicode() <= 0x20 || c.unicode() > 0x7E) continue;  // marks and the rest
        if (space) plain += QLatin1Char(' ');
        space = false;
        plain += c.toUpper();
    }
    return plain.left(maxLength).trimmed();
}

std::uint16_t pixCrc16(QByteArrayView bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

QString pixOrderTransactionId(int orderNumber) {
    return QStringLiteral("PEDIDO%1").arg(orderNumber, 5, 10, QLatin1Char('0'));
}

QString pixCodeRefusal(const PixPayload& payload) {
    if (QString why = keyRefusal(payload.key); !why.isEmpty()) return why;
    if (QString why = amountRefusal(payload.amount); !why.isEmpty()) return why;
    if (pixFoldedText(payload.name, kMaxName).isEmpty())
        return QStringLiteral("Falta o nome de quem recebe o PIX.");
    if (pixFoldedText(payload.city, kMaxCity).isEmpty())
        return QStringLiteral("Falta a cidade de quem recebe o PIX.");
    if (!isValidTransactionId(payload.transactionId))
        return transactionIdRefusal(payload.transactionId);
    return {};
}

QString pixCode(const PixPayload& payload) {
    if (const QString why = pixCodeRefusal(payload); !why.isEmpty()) throw DataError(why);
    const QString account =
        field(QStringLiteral("00"), kPixGui) + field(QStringLiteral("01"), payload.key);
    QString code = field(QStringLiteral("00"), QStringLiteral("01")) +
                   field(QStringLiteral("26"), account) +
                   field(QStringLiteral("52"), QStringLiteral("0000")) +
                   field(QStringLiteral("53"), QStringLiteral("986")) +
                   field(QStringLiteral("54"), amountText(payload.amount)) +
                   field(QStringLiteral("58"), QStringLiteral("BR")) +
                   field(QStringLiteral("59"), pixFoldedText(payload.name, kMaxName)) +
                   field(QStringLiteral("60"), pixFoldedText(payload.city, kMaxCity)) +
                   field(QStringLiteral("62"), field(QStringLiteral("05"), payload.transactionId)) +
                   QStringLiteral("6304");
    return code + hex4(pixCrc16(code.toLatin1()));
}

// ---------------------------------------------------------------------------
// Reading a code back

namespace {

struct Field {
    QStringView id;
    QStringView value;
};

struct Fields {
    QList<Field> list;
    QString refusal;

    const Field* find(QLatin1String id) const {
        for (const Field& f : list)
            if (f.id == id) return &f;
        return nullptr;
    }
};

bool isDigits(QStringView text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !text.isEmpty();
}

// The ID-length-value fields of text, each ID once; within names the field
// they are in, for the messages ("" at the top).
Fields splitFields(QStringView text, const QString& within) {
    Fields out;
    const QString where = within.isEmpty() ? QString() : QStringLiteral(" no campo %1").arg(within);
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos < 4) {
            out.refusal = QStringLiteral("O código PIX está incompleto.");
            return out;
        }
        const QStringView id = text.sliced(pos, 2);
        const QStringView length = text.sliced(pos + 2, 2);
        if (!isDigits(id) || !isDigits(length)) {
            out.refusal = QStringLiteral(
                              "O código PIX está malformado%1 (posição %2): espera-se "
                              "um campo de dois algarismos e o seu tamanho.")
                              .arg(where)
                              .arg(pos + 1);
            return out;
        }
        const qsizetype size = length.toInt();
        if (text.size() - pos - 4 < size) {
            out.refusal = QStringLiteral("O código PIX está incompleto.");
            return out;
        }
        for (const Field& f : out.list)
            if (f.id == id) {
                out.refusal = QStringLiteral("O código PIX repete o campo %1%2.").arg(id, where);
                return out;
            }
        out.list.append({id, text.sliced(pos + 4, size)});
        pos += 4 + size;
    }
    return out;
}

bool isHex4(QStringView text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    return hex.match(text.toString()).hasMatch();
}

// The frame: the format indicator first, the CRC last and right.
QString frameRefusal(QStringView text, const Fields& fields) {
    const Field& first = fields.list.front();
    if (first.id != QLatin1String("00") || first.value != QLatin1String("01"))
        return QStringLiteral("O código PIX não começa pelo indicador de formato (000201).");
    const Field& last = fields.list.back();
    if (last.id != QLatin1String("63") || !isHex4(last.value))
        return QStringLiteral("O código PIX não termina pelo código de verificação (CRC).");
    const std::uint16_t crc = pixCrc16(text.first(text.size() - 4).toLatin1());
    if (last.value.toString().toUpper() != hex4(crc))
        return QStringLiteral("O código de verificação (CRC) não confere.");
    return {};
}

QString readAccount(const Fields& fields, PixPayload& into) {
    const Field* account = fields.find(QLatin1String("26"));
    if (!account) return QStringLiteral("O código PIX não traz a conta de quem recebe (campo 26).");
    const Fields inner = splitFields(account->value, QStringLiteral("26"));
    if (!inner.refusal.isEmpty()) return inner.refusal;
    const Field* gui = inner.find(QLatin1String("00"));
    if (!gui || gui->value.compare(kPixGui, Qt::CaseInsensitive) != 0)
        return QStringLiteral("O código não é de PIX: falta br.gov.bcb.pix no campo 26.");
    const Field* key = inner.find(QLatin1String("01"));
    if (!key && inner.find(QLatin1String("25")))
        return QStringLiteral(
            "O código PIX é dinâmico (traz um endereço do banco, não a chave): "
            "confira-o no aplicativo do banco.");
    if (!key || key->value.trimmed().isEmpty())
        return QStringLiteral("O código PIX não traz a chave de quem recebe.");
    into.key = key->value.toString();
    return {};
}

QString readAmount(const Fields& fields, PixReading& into) {
    const Field* amount = fields.find(QLatin1String("54"));
    if (!amount) return {};
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,13})(?:\\.([0-9]{0,2}))?$"));
    const auto match = shape.match(amount->value.toString());
    if (amount->value.size() > kMaxAmountText || !match.hasMatch())
        return QStringLiteral(
                   "O valor do código PIX (\"%1\") não é um número com ponto e "
                   "centavos.")
            .arg(amount->value);
    const std::int64_t reais = match.capturedView(1).toLongLong();
    const QString cents = match.captured(2).leftJustified(2, QLatin1Char('0'));
    const std::int64_t centavos = reais * 100 + cents.toLongLong();
    if (centavos == 0) return QStringLiteral("O valor do código PIX é zero.");
    into.payload.amount = Money::fromUnits(centavos * Money::kCentavo);
    into.hasAmount = true;
    return {};
}

QString readFixed(const Fields& fields) {
    struct Required {
        QLatin1String id;
        const char* what;
        QLatin1String value;  // empty: any
    };
    static const Required required[] = {
        {QLatin1String("52"), "a categoria", QLatin1String()},
        {QLatin1String("53"), "a moeda (986, o real)", QLatin1String("986")},
        {QLatin1String("58"), "o país (BR)", QLatin1String("BR")},
    };
    for (const Required& r : required) {
        const Field* f = fields.find(r.id);
        const QString what = QString::fromUtf8(r.what);
        if (!f) return QStringLiteral("O código PIX não traz %1 (campo %2).").arg(what, r.id);
        if (r.value.size() && f->value != r.value)
            return QStringLiteral("O código PIX traz \"%1\" onde se espera %2 (campo %3).")
                .arg(f->value, what, r.id);
    }
    return {};
}

QString readReceiver(const Fields& fields, PixPayload& into) {
    const Field* name = fields.find(QLatin1String("59"));
    const Field* city = fields.find(QLatin1String("60"));
    if (!name || name->value.trimmed().isEmpty())
        return QStringLiteral("O código PIX não traz o nome de quem recebe (campo 59).");
    if (!city || city->value.trimmed().isEmpty())
        return QStringLiteral("O código PIX não traz a cidade de quem recebe (campo 60).");
    if (name->value.size() > kMaxName)
        return QStringLiteral("O nome de quem recebe passa de %1 caracteres no código PIX.")
            .arg(kMaxName);
    if (city->value.size() > kMaxCity)
        return QStringLiteral("A cidade de quem recebe passa de %1 caracteres no código PIX.")
            .arg(kMaxCity);
    into.name = name->value.toString();
    into.city = city->value.toString();
    return {};
}

QString readTransactionId(const Fields& fields, PixPayload& into) {
    const Field* extra = fields.find(QLatin1String("62"));
    const Fields inner = extra ? splitFields(extra->value, QStringLiteral("62")) : Fields{};
    if (!inner.refusal.isEmpty()) return inner.refusal;
    const Field* id = inner.find(QLatin1String("05"));
    if (!id)
        return QStringLiteral(
            "O código PIX não traz o identificador da transação (campo 62, "
            "05).");
    if (!isValidTransactionId(id->value)) return transactionIdRefusal(id->value);
    into.transactionId = id->value.toString();
    return {};
}

}  // namespace

PixReading parsePixCode(const QString& text) {
    PixReading reading;
    const QStringView code = QStringView(text).trimmed();
    if (code.isEmpty()) {
        reading.refusal = QStringLiteral("O código PIX está vazio.");
        return reading;
    }
    if (!isPrintableAscii(code)) {
        reading.refusal = QStringLiteral(
            "O código PIX tem caracteres que um código PIX não tem "
            "(acentos, quebras de linha ou outros símbolos).");
        return reading;
    }
    const Fields fields = splitFields(code, QString());
    reading.refusal = fields.refusal;
    if (reading.ok()) reading.refusal = frameRefusal(code, fields);
    if (reading.ok()) reading.refusal = readAccount(fields, reading.payload);
    if (reading.ok()) reading.refusal = readFixed(fields);
    if (reading.ok()) reading.refusal = readAmount(fields, reading);
    if (reading.ok()) reading.refusal = readReceiver(fields, reading.payload);
    if (reading.ok()) reading.refusal = readTransactionId(fields, reading.payload);
    if (!reading.ok()) reading.payload = PixPayload{};
    return reading;
}

}  // namespace morven
