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
    QString where;
    if (readsMasterRowsOnly()) {
        QStringList links;
        const QStringList& fields = detailLinkFields();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const ColumnDef* column = def->column(fields[i]);
            if (!column)
                throw DataError(
                    QStringLiteral("Campo '%1' não existe em %2.").arg(fields[i], tableName_));
            links << QStringLiteral("%1 = :MasterLink%2").arg(column->name).arg(i);
        }
        where = QStringLiteral(" Where ") + links.join(QStringLiteral(" And "));
    }
    return QStringLiteral("Select * From %1%2 Order by %3").arg(tableName_, where, key->name);
}

Params Table::selectParams() const {
    Params params;
    if (!readsMasterRowsOnly()) return params;
    const std::vector<Value>& values = masterLinkValues();
    for (qsizetype i = 0; i < detailLinkFields().size(); ++i)
        params.push_back(
            {QStringLiteral("MasterLink%1").arg(i),
             static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : Value()});
    return params;
}

}  // namespace morven
