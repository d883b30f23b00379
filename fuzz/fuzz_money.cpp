// Money typed as text and money as stored: parsing never fails other than by
// giving nothing, every value formats, and what is shown reads back.
//  - the edit text (plain decimals with a comma) reads back as the same value;
//  - the display text (",0.00", halves away from zero) reads back as the value
//    rounded to cents, and shows the same again.

#include <cstring>

#include "data_error.h"
#include "fuzz_support.h"
#include "money.h"

using namespace morven;

namespace {

QString editText(Money m) {
    return m.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
}

std::int64_t centsOf(Money m) {
    // Rounded half away from zero, in units.
    const std::uint64_t u = m.units() < 0 ? 0 - static_cast<std::uint64_t>(m.units())
                                          : static_cast<std::uint64_t>(m.units());
    const std::uint64_t rounded = (u / 100 + (u % 100 >= 50 ? 1 : 0)) * 100;
    return m.units() < 0 ? -static_cast<std::int64_t>(rounded) : static_cast<std::int64_t>(rounded);
}

void checkFormats(Money m, const QString& origin) {
    const QString edit = editText(m);
    auto again = Money::parse(edit);
    FUZZ_CHECK(again && *again == m, origin + QStringLiteral(" -> ") + edit);

    const QString shown = m.toDisplayString();
    auto read = Money::parse(shown);
    // Beyond the largest whole cent no rounding up is possible.
    if (m.units() > INT64_MIN + 100 && m.units() < INT64_MAX - 100) {
        FUZZ_CHECK(read && read->units() == centsOf(m), origin + QStringLiteral(" -> ") + shown);
        FUZZ_CHECK(read->toDisplayString() == shown, origin + QStringLiteral(" -> ") + shown);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::textOf(data, size);
    if (auto m = Money::parse(text)) checkFormats(*m, text);

    // The same bytes as a stored value.
    if (size >= sizeof(std::int64_t)) {
        std::int64_t units;
        std::memcpy(&units, data, sizeof units);
        const Money stored = Money::fromUnits(units);
        if (units != INT64_MIN) {
            checkFormats(stored, QString::number(units));
        } else {
            stored.toPlainString();
            stored.toDisplayString();
        }
        // Sums and products out of range are refused, never wrapped.
        try {
            Money sum = stored + Money::fromUnits(units);
            FUZZ_CHECK(sum.units() / 2 == units, QString::number(units));
        } catch (const DataError&) {
        }
        try {
            stored.times(1.5L);
        } catch (const DataError&) {
        }
    }
    return 0;
}
