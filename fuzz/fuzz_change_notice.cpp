// The change notices other copies of the program send (a server
// notification's text, a row of the file's change log): anything that is not
// a notice gives nothing; a notice names a table of the catalog other than
// the change log itself, with a key that is not negative, and its text reads
// back as the same notice. The same bytes as a statement: the table a write
// names is a catalog table.

#include "catalog.h"
#include "change_journal.h"
#include "fuzz_support.h"

using namespace morven;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (std::optional<Change> c = parseChangeNotice(bytes)) {
        const TableDef* def = Catalog::instance().table(c->table);
        FUZZ_CHECK(def && def->name == c->table, QString::fromLatin1(bytes.toHex()));
        FUZZ_CHECK(c->table != QLatin1String("Mudancas"), c->table);
        FUZZ_CHECK(c->key >= 0, QString::number(c->key));
        const QByteArray text = changeNoticeText(*c);
        std::optional<Change> again = parseChangeNotice(text);
        FUZZ_CHECK(again && again->table == c->table && again->key == c->key,
                   QString::fromLatin1(text));
    }
    const WrittenTable w = writtenTable(fuzz::textOf(data, size));
    if (!w.table.isEmpty()) {
        const TableDef* def = Catalog::instance().table(w.table);
        FUZZ_CHECK(def && def->name == w.table && w.table != QLatin1String("Mudancas"), w.table);
    }
    return 0;
}
