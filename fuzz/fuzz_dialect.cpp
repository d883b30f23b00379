// The shop's SQL turned into the engine's: any text translates or is refused
// with a DataError. Texts without any of the shop's own forms (dates, names
// in brackets, double-quoted texts, flags, a select list) pass unchanged; a
// flag word or "select" is looked for anywhere, as "0True" reads as 0 and
// True, and any space the translation skips may come before a select.

#include <QRegularExpression>

#include "data_error.h"
#include "fuzz_support.h"
#include "sqlite_dialect.h"

using namespace morven;

namespace {

bool hasShopForms(const QString& sql) {
    static const QRegularExpression forms(QStringLiteral(R"([#\[\]"']|true|false|select)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return forms.match(sql).hasMatch();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = fuzz::textOf(data, size);
    static const SqliteDialect dialect;
    QString out;
    try {
        out = dialect.translate(sql);
    } catch (const DataError&) {
        return 0;
    }
    if (!hasShopForms(sql)) FUZZ_CHECK(out == sql, sql + QStringLiteral(" -> ") + out);
    return 0;
}
