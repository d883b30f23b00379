// Whole numbers typed into boxes of integer fields: read from their digits,
// so a fraction is never rounded away and every stored value reads back.

#include <gtest/gtest.h>

#include <optional>

#include "data_error.h"
#include "field_def.h"
#include "field_text.h"

namespace morven {
namespace {

TEST(FieldText, WholeNumberFieldsReadTheTypedDigitsExactly) {
    FieldDef def;
    def.name = QStringLiteral("Qtd");
    def.type = FieldType::Integer;
    struct Case {
        const char* typed;
        std::optional<std::int64_t> value;  // empty: refused
    };
    const Case cases[] = {
        {"12", 12},
        {"-12", -12},
        {"0012", 12},
        {"12,000", 12},
        {"1.234", 1234},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"12,5", std::nullopt},
        {"0,0001", std::nullopt},
        // A long double rounds this one to 10^18; it is not a whole number.
        {"999999999999999999,9956", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        if (!c.value) {
            EXPECT_THROW(valueFromText(def, typed), DataError);
            continue;
        }
        const Value value = valueFromText(def, typed);
        EXPECT_EQ(value.toInteger(), *c.value);
        EXPECT_EQ(valueFromText(def, editText(def, value)).toInteger(), *c.value);
    }
}

}  // namespace
}  // namespace morven
