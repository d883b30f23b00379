#include "product_search.h"

#include "query.h"

namespace morven::product_search {

void byName(Query& products, const QString& text, bool beginsWith) {
    products.close();
    products.setSqlLine(2, QStringLiteral("Where Nome Like :Pesquisa"));
    products.setParam(
        QStringLiteral("Pesquisa"),
        Value::text((beginsWith ? QString() : QStringLiteral("%")) + text + QStringLiteral("%")));
    products.open();
}

void all(Query& products) {
    products.close();
    products.setSqlLine(2, QStringLiteral("Where Reg > 0"));
    products.open();
}

bool toCode(Dataset& products, const QString& text) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok || !products.isActive()) return false;
    return products.locate(QStringLiteral("Cod"), Value::integer(code));
}

}  // namespace morven::product_search
