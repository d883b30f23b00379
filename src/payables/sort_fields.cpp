/*
 * Checks a typed, semicolon-separated list of sort fields against the catalog and returns either
 * the sort text or a message, with the other string empty.
 */
#include "sort_fields.h"

#include <QStringList>

#include "catalog.h"

namespace morven {

SortFields checkedSortFields(const QString& table, const QString& typed) {
    const TableDef* def = Catalog::instance().table(table);
    QStringList names;
    for (const QString& part : typed.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        // Blank parts are skipped, so a trailing semicolon does no harm.
        if (name.isEmpty()) continue;
        // With an unknown table def is null, and the first name typed is reported as missing.
        const ColumnDef* column = def ? def->column(name) : nullptr;
        if (!column)
            return {QString(), QStringLiteral("O campo \"%1\" não existe na tabela %2: a lista "
                                              "continua na ordem em que estava.")
                                   .arg(name, table)};
        // Takes the catalog's spelling, not the typed one.
        names << column->name;
    }
    if (names.isEmpty())
        return {QString(), QStringLiteral("Entre com o nome de um campo da tabela %1.").arg(table)};
    return {names.join(QStringLiteral(", ")), QString()};
}

}  // namespace morven
