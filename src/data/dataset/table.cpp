#include "table.h"

#include "catalog.h"
#include "data_error.h"

namespace morven {

Table::Table(Connection* connection, const QString& tableName, QObject* parent)
    : Dataset(connection, parent) {
    if (!tableName.isEmpty()) setTableName(tableName);
}

void Table::setTableName(const QString& name) {
    const TableDef* def = Catalog::instance().table(name);
    if (!def) throw DataError(QStringLiteral("Tabela '%1' não existe.").arg(name));
    close();
    tableName_ = def->name;
}

QString Table::selectSql() const {
    if (tableName_.isEmpty()) throw DataError(QStringLiteral("Nenhuma tabela indicada."));
    const TableDef* def = Catalog::instance().table(tableName_);
    const ColumnDef* key = def->key();
    return QStringLiteral("Select * From %1 Order by %2").arg(tableName_, key->name);
}

}  // namespace morven
