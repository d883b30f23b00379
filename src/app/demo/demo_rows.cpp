#include "demo_rows.h"

#include "data_error.h"

namespace morven::demo {

RowInserter::RowInserter(Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection), columns_(columns) {
    QStringList params;
    for (const QString& c : columns) params << QLatin1Char(':') + c;
    statement_ = connection.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
}

RowInserter::~RowInserter() = default;

std::int64_t RowInserter::insert(const std::vector<Value>& values) {
    if (values.size() != static_cast<std::size_t>(columns_.size()))
        throw DataError(QStringLiteral("Linha de demonstração com %1 valores para %2 colunas.")
                            .arg(values.size())
                            .arg(columns_.size()));
    statement_->reset();
    for (int i = 0; i < columns_.size(); ++i)
        statement_->bind(columns_[i], values[static_cast<std::size_t>(i)]);
    while (statement_->step()) {
    }
    return connection_.lastInsertId();
}

}  // namespace morven::demo
