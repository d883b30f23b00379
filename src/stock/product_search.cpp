#include "product_search.h"

#include "data_error.h"
#include "dialogs.h"
#include "query.h"

namespace morven::product_search {

QStringList lines(const QString& where, const QString& order) {
    return {QStringLiteral("Select *"), QStringLiteral("From Produtos"), where, order};
}

void byName(Query& products, const QString& text, bool beginsWith) {
    products.close();
    products.setSqlLine(kWhereLine, QStringLiteral("Where Nome Like :Pesquisa"));
    products.setParam(
        QStringLiteral("Pesquisa"),
        Value::text((beginsWith ? QString() : QStringLiteral("%")) + text + QStringLiteral("%")));
    products.open();
}

bool byNameOn(QWidget* screen, Query& products, const QString& text, bool beginsWith) {
    try {
        byName(products, text, beginsWith);
        return true;
    } catch (const DataError& e) {
        Dialogs::instance().error(screen, e.fullText());
        return false;
    }
}

void all(Query& products) {
    products.close();
    products.setSqlLine(kWhereLine, QStringLiteral("Where Reg > 0"));
    products.open();
}

bool toCode(Dataset& products, const QString& text) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok || !products.isActive()) return false;
    return products.locate(QStringLiteral("Cod"), Value::integer(code));
}

}  // namespace morven::product_search
