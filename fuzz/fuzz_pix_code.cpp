// The PIX code reader on any text, and the writer on any fields: reading never
// fails other than with a message, and a code written reads back to the same
// fields and is written again as the same string.

#include <fuzzer/FuzzedDataProvider.h>

#include "data_error.h"
#include "fuzz_support.h"
#include "pix_code.h"

using namespace morven;

namespace {

QString someText(FuzzedDataProvider& in, std::size_t most) {
    const std::string bytes = in.ConsumeRandomLengthString(most);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A code written reads back to its fields (name and city as folded), and
// those fields write the same string.
void checkRoundTrip(const PixPayload& payload) {
    if (!pixCodeRefusal(payload).isEmpty()) return;
    const QString code = pixCode(payload);
    const PixReading reading = parsePixCode(code);
    FUZZ_CHECK(reading.ok() && reading.hasAmount, code + QStringLiteral(": ") + reading.refusal);
    FUZZ_CHECK(reading.payload.key == payload.key && reading.payload.amount == payload.amount &&
                   reading.payload.transactionId == payload.transactionId,
               code);
    FUZZ_CHECK(reading.payload.name == pixFoldedText(payload.name, 25) &&
                   reading.payload.city == pixFoldedText(payload.city, 15),
               code);
    FUZZ_CHECK(pixCode(reading.payload) == code, code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::textOf(data, size);
    const PixReading reading = parsePixCode(text);
    if (reading.ok()) {
        FUZZ_CHECK(reading.payload.transactionId.size() <= 25, text);
        PixPayload again = reading.payload;
        if (!reading.hasAmount) again.amount = Money::fromUnits(Money::kCentavo);
        checkRoundTrip(again);
    } else {
        FUZZ_CHECK(reading.payload == PixPayload{}, text);
    }

    // The same bytes as the fields of a payload.
    FuzzedDataProvider in(data, size);
    PixPayload payload;
    payload.key = someText(in, 90);
    payload.amount = Money::fromUnits(in.ConsumeIntegral<std::int64_t>());
    if (in.ConsumeBool())  // mostly whole centavos, as the till has them
        payload.amount =
            Money::fromUnits(payload.amount.units() / Money::kCentavo * Money::kCentavo);
    payload.name = someText(in, 60);
    payload.city = someText(in, 40);
    payload.transactionId = in.ConsumeBool() ? QStringLiteral("***") : someText(in, 30);
    if (!in.ConsumeBool()) payload.transactionId = pixOrderTransactionId(in.ConsumeIntegral<int>());
    try {
        checkRoundTrip(payload);
    } catch (const DataError& e) {
        fuzz::fail("a payload without a refusal was refused", e.message());
    }
    return 0;
}
