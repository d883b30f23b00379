#include "restore_check.h"

#include <QDir>
#include <algorithm>

#include "catalog.h"
#include "data_error.h"
#include "schema.h"

namespace morven {

namespace {

// The tables that a step of the schema's upgrade added, with the version of
// that step (see Schema::kVersion); every other table of the catalog is in
// the first version. A step that adds a table lists it here, so that a
// backup made before it is still restored.
struct LaterTable {
    const char* table;
    int since;
};
constexpr LaterTable kLaterTables[] = {
    {"CaixaFechHash", 3}, {"Mudancas", 4}, {"CaixaFechSelo", 5}, {"Atividade", 6}, {"ConfigPix", 7},
};

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// "a", "a e b", "a, b e c".
QString spoken(const QStringList& names) {
    if (names.size() < 2) return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           names.last();
}

QString missingText(const QStringList& tables, const QStringList& columns) {
    QStringList parts;
    if (tables.size() == 1) parts << QStringLiteral("falta a tabela ") + tables.first();
    if (tables.size() > 1) parts << QStringLiteral("faltam as tabelas ") + spoken(tables);
    if (columns.size() == 1) parts << QStringLiteral("falta a coluna ") + columns.first();
    if (columns.size() > 1) parts << QStringLiteral("faltam as colunas ") + spoken(columns);
    return parts.join(QStringLiteral("; "));
}

// The tables (and, with columns, their columns) of the catalog the stored
// schema lacks; tables newer than upTo are not asked for.
void findMissing(const StoredSchema& stored, int upTo, bool columns, QStringList& missingTables,
                 QStringList& missingColumns) {
    for (const TableDef& table : Catalog::instance().tables()) {
        const auto found = stored.tables.find(table.name.toLower());
        if (found == stored.tables.end()) {
            if (tableSinceVersion(table.name) <= upTo) missingTables << table.name;
            continue;
        }
        if (!columns) continue;
        for (const ColumnDef& column : table.columns)
            if (!found->second.contains(column.name.toLower()))
                missingColumns << table.name + QLatin1Char('.') + column.name;
    }
}

[[noreturn]] void refuseIncomplete(const QString& shown, const QStringList& tables,
                                   const QStringList& columns) {
    throw DataError(
        QStringLiteral("O arquivo %1 não é um backup completo deste programa: %2. Restaurá-lo "
                       "deixaria telas sem os seus dados.")
            .arg(native(shown), missingText(tables, columns)));
}

}  // namespace

int tableSinceVersion(const QString& table) {
    for (const LaterTable& later : kLaterTables)
        if (table.compare(QLatin1String(later.table), Qt::CaseInsensitive) == 0) return later.since;
    return 1;
}

void requireRestorable(const StoredSchema& stored, const QString& shown) {
    if (stored.version > Schema::kVersion)
        throw DataError(QStringLiteral("O arquivo %1 foi gravado por uma versão mais nova do "
                                       "programa (banco de dados na versão %2; esta versão do "
                                       "programa lê até a versão %3). Atualize o programa nesta "
                                       "estação e restaure o backup de novo.")
                            .arg(native(shown))
                            .arg(stored.version)
                            .arg(Schema::kVersion));
    if (!stored.foreignObjects.isEmpty())
        throw DataError(
            QStringLiteral("O arquivo %1 contém o que este programa não cria (%2): não é um "
                           "backup feito por este programa, e o que ele contém poderia mudar "
                           "os dados da loja depois de restaurado.")
                .arg(native(shown), stored.foreignObjects.join(QStringLiteral(", "))));
    QStringList tables;
    QStringList columns;
    findMissing(stored, std::max(stored.version, 1), false, tables, columns);
    if (!tables.isEmpty()) refuseIncomplete(shown, tables, columns);
}

void requireComplete(const StoredSchema& stored, const QString& shown) {
    QStringList tables;
    QStringList columns;
    findMissing(stored, Schema::kVersion, true, tables, columns);
    if (!tables.isEmpty() || !columns.isEmpty()) refuseIncomplete(shown, tables, columns);
}

}  // namespace morven
