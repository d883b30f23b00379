// Filter texts on a product list that has every kind of field (integer,
// small numbers, text, real, money, date, yes/no) and a looked-up name:
// any text filters the list or is refused with a DataError that leaves the
// list usable, and no row ever passes both a filter and its negation.

#include <QTemporaryDir>
#include <set>

#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "filter.h"
#include "fuzz_support.h"
#include "settings.h"
#include "table.h"

using namespace morven;

namespace {

struct Shop {
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Table> types;
    std::unique_ptr<Table> products;
};

Shop* shop = nullptr;
int allRows = 0;

void fill(Connection& c) {
    c.execute(
        QStringLiteral("Insert Into ProdutosTipo (Cod, Nome) Values (1, 'Ferragem'), "
                       "(2, 'Elétrica'), (3, Null)"));
    c.execute(QStringLiteral(
        "Insert Into Produtos (Reg, Cod, CdTipo, Nome, Unid, QtdEstoque, VrVenda, VrMinimo, "
        "DataUltCp, EstoqMin, Ativo) Values "
        "(1, 100, 1, 'Martelo', 'UN', 12.5, 259000, 0, #3/5/2024 10:30#, True, True), "
        "(2, -7, 2, 'Fio 2,5mm ÁÉ', 'M', -3, 0, 10000, #12/31/1999#, False, True), "
        "(3, Null, 9, '', Null, Null, Null, Null, Null, False, False), "
        "(4, 2147483647, 3, 'Parafuso ''sextavado'' %_*', 'CX', 1e300, "
        "922337203685477, -922337203685477, #1/1/0100#, True, True), "
        "(5, 0, Null, 'zinco', 'kg', 0.000001, 1, 1, #2/29/2024 23:59:59#, False, True)"));
}

std::set<std::int64_t> shownKeys(Dataset& ds) {
    std::set<std::int64_t> keys;
    const int reg = ds.fieldIndex(QStringLiteral("Reg"));
    for (int r = 0; r < ds.recordCount(); ++r) keys.insert(ds.valueAt(r, reg).toInteger());
    return keys;
}

// The rows a filter shows; nothing when it is refused, and then the list is
// shown whole again.
std::optional<std::set<std::int64_t>> filtered(const QString& text) {
    try {
        shop->products->setFilter(text);
        return shownKeys(*shop->products);
    } catch (const DataError&) {
        shop->products->setFilter(QString());
        FUZZ_CHECK(shop->products->recordCount() == allRows, text);
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt("fuzz_filter");
    shop = new Shop;
    shop->settings = std::make_unique<Settings>(shop->dir.path());
    shop->settings->setValue(QStringLiteral("Database/KdfIterations"), 4000);
    shop->connection = Database::open(*shop->settings, true);
    fill(*shop->connection);
    shop->types = std::make_unique<Table>(shop->connection.get(), QStringLiteral("ProdutosTipo"));
    shop->types->open();
    shop->products = std::make_unique<Table>(shop->connection.get(), QStringLiteral("Produtos"));
    shop->products->addLookupField(QStringLiteral("Tipo"), QStringLiteral("CdTipo"),
                                   shop->types.get(), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   30);
    shop->products->open();
    allRows = shop->products->recordCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::textOf(data, size);
    try {
        FilterExpr::parse(text);
    } catch (const DataError&) {
    }
    auto rows = filtered(text);
    if (rows && !text.trimmed().isEmpty()) {
        auto negated = filtered(QStringLiteral("NOT (%1)").arg(text));
        if (negated)
            for (std::int64_t key : *negated)
                FUZZ_CHECK(!rows->count(key),
                           text + QStringLiteral(" / row ") + QString::number(key));
    }
    return 0;
}
