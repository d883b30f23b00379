#include "variant_load.h"

#include "catalog.h"
#include "connection.h"

namespace morven::bench {

namespace {

QVariant cell(const Statement& st, int column) {
    switch (st.cellKind(column)) {
        case Statement::CellKind::Null:
            return {};
        case Statement::CellKind::Integer:
            return QVariant(static_cast<qlonglong>(st.cellInt(column)));
        case Statement::CellKind::Real:
            return QVariant(st.cellReal(column));
        case Statement::CellKind::Text: {
            std::string_view t = st.cellText(column);
            return QVariant(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    return {};
}

}  // namespace

VariantRows loadVariants(Connection& connection, const QString& tableName) {
    const TableDef* table = Catalog::instance().table(tableName);
    auto st = connection.prepare(
        QStringLiteral("Select * From %1 Order by %2").arg(table->name, table->key()->name));
    const int columns = st->columnCount();
    VariantRows rows;
    while (st->step()) {
        std::vector<QVariant>& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(cell(*st, i));
    }
    return rows;
}

}  // namespace morven::bench
