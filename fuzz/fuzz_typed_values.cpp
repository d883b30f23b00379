// Dates and numbers as people type them into the edit boxes, and the stored
// date text: every reader gives a value or nothing (a DataError for a field),
// and what the program shows of a value reads back as that value.

#include <QDate>
#include <cmath>

#include "data_error.h"
#include "dates.h"
#include "display_format.h"
#include "field_def.h"
#include "field_text.h"
#include "fuzz_support.h"
#include "value.h"

using namespace morven;

namespace {

bool nearlyEqual(long double a, long double b) {
    return std::fabs(a - b) <= std::fabs(a) * 1e-13L + 1e-13L;
}

void checkDates(const QString& text, const QByteArray& bytes) {
    if (auto m = Dates::fromDisplay(text)) {
        FUZZ_CHECK(m->isValid(), text);
        const QString shown = Dates::toDisplay(*m);
        auto again = Dates::fromDisplay(shown);
        FUZZ_CHECK(again && *again == *m, text + QStringLiteral(" -> ") + shown);
        FUZZ_CHECK(Dates::fromTicks(Dates::toTicks(*m)) == *m, text);
    }
    if (auto m = Dates::fromLiteral(text)) {
        auto again = Dates::fromLiteral(DataSql(m->date()).mid(1).chopped(1));
        FUZZ_CHECK(again && again->date() == m->date(), text);
        FUZZ_CHECK(Dates::fromTicks(Dates::toTicks(*m)) == *m, text);
    }
    std::int64_t ticks = 0;
    if (Dates::parseStorage(bytes.constData(), static_cast<int>(bytes.size()), ticks)) {
        char out[19];
        Dates::formatStorage(ticks, out);
        std::int64_t again = -1;
        FUZZ_CHECK(Dates::parseStorage(out, 19, again) && again == ticks, text);
        if (bytes.size() == 19) FUZZ_CHECK(QByteArray(out, 19) == bytes, text);
        FUZZ_CHECK(Dates::toTicks(Dates::fromTicks(ticks)) == ticks, text);
    }
    if (DataValida(text)) FUZZ_CHECK(parseDate(text).has_value(), text);
    parseMoment(text);
}

void checkNumbers(const QString& text) {
    auto v = parseDecimal(text);
    if (!v) return;
    // At most 15 significant digits are what a person types and sees again.
    if (std::fabs(*v) < 1e15L) {
        const QString typed = decimalText(*v, 15);
        auto again = parseDecimal(typed);
        FUZZ_CHECK(again && nearlyEqual(*again, static_cast<double>(*v)),
                   text + QStringLiteral(" -> ") + typed);
    }
    for (const char* format : {",0.00", "0000", ",0.000", "00000", "#,##0.00;(#,##0.00);zero"})
        formatNumber(*v, QString::fromLatin1(format));
    formatNumber(*v, QString());
}

// Every kind of field a box may be bound to: the typed text gives a value or
// a DataError, and the text the box shows for that value gives it back.
void checkFields(const QString& text) {
    static const FieldType kTypes[] = {
        FieldType::Text,     FieldType::Memo,     FieldType::Integer,
        FieldType::SmallInt, FieldType::Byte,     FieldType::Real,
        FieldType::Money,    FieldType::DateTime, FieldType::Boolean};
    for (FieldType type : kTypes) {
        FieldDef def;
        def.name = QStringLiteral("Campo");
        def.type = type;
        Value value;
        try {
            value = valueFromText(def, text);
        } catch (const DataError&) {
            continue;
        }
        // Reals read back to 15 significant digits, the digits a box shows.
        if (type == FieldType::Real && std::fabs(value.toNumber()) >= 1e15L) continue;
        const QString shown = editText(def, value);
        Value again;
        try {
            again = valueFromText(def, shown);
        } catch (const DataError&) {
            fuzz::fail("shown text reads back", text + QStringLiteral(" -> ") + shown);
        }
        if (type == FieldType::Real)
            FUZZ_CHECK(nearlyEqual(again.toNumber(), value.toNumber()),
                       text + QStringLiteral(" -> ") + shown);
        else
            FUZZ_CHECK(again.kind() == value.kind() && again.toText() == value.toText(),
                       text + QStringLiteral(" -> ") + shown);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    checkDates(text, bytes);
    checkNumbers(text);
    checkFields(text);
    return 0;
}
