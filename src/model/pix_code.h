#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "money.h"

namespace morven {

// A static PIX code (the BR Code of the Banco Central, on the EMV QR Code
// merchant-presented format): ID-length-value fields with the receiver's key,
// the amount, the receiver's name and city and a transaction id, closed by a
// CRC. It is made offline; paying it is confirmed by whoever receives.
struct PixPayload {
    QString key;                                    // as normalizedPixKey gives it
    Money amount;                                   // whole centavos, above zero
    QString name;                                   // folded and cut to 25 in the code
    QString city;                                   // folded and cut to 15 in the code
    QString transactionId = QStringLiteral("***");  // up to 25 of A-Z a-z 0-9, or "***"
    friend bool operator==(const PixPayload&, const PixPayload&) = default;
};

// The code's text: "00" "01"; "26" with "00" "br.gov.bcb.pix" and "01" the key;
// "52" "0000"; "53" "986"; "54" the amount ("150.00"); "58" "BR"; "59" the
// name and "60" the city, upper case without accents; "62" with "05" the
// transaction id; "63" the CRC. Throws DataError with the reason when the
// payload cannot be encoded.
QString pixCode(const PixPayload& payload);
// The reason pixCode would refuse the payload, or empty.
QString pixCodeRefusal(const PixPayload& payload);

// The transaction id of an order: "PEDIDO" and its number in five digits or
// more ("PEDIDO00042").
QString pixOrderTransactionId(int orderNumber);

// Upper case, accents and other marks removed, only printable ASCII left,
// spaces run together, then cut to maxLength characters.
QString pixFoldedText(const QString& text, qsizetype maxLength);

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial 0xFFFF, no reflection, no
// final xor.
std::uint16_t pixCrc16(QByteArrayView bytes);

// A code read back: its fields as written in it, or a refusal telling what is
// wrong. A code without an amount is read with hasAmount false.
struct PixReading {
    PixPayload payload;
    bool hasAmount = false;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// Reads any code of this format (fields it does not know are passed over),
// checking the CRC and each field this program writes. Never throws.
PixReading parsePixCode(const QString& text);

}  // namespace morven
