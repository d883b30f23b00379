#include "demo_rows.h"

#include "data_error.h"

namespace morven::demo {

RowInserter::RowInserter(Connection& connection, const QString& table, const QStringList& columns)
    : columns_(columns), statement_(connection.prepareInsert(table, columns)) {}

RowInserter::~RowInserter() = default;

std::int64_t RowInserter::insert(const std::vector<Value>& values) {
    if (values.size() != static_cast<std::size_t>(columns_.size()))
        throw DataError(QStringLiteral("Linha de demonstração com %1 valores para %2 colunas.")
                            .arg(values.size())
                            .arg(columns_.size()));
    statement_->reset();
    for (int i = 0; i < columns_.size(); ++i)
        statement_->bind(columns_[i], values[static_cast<std::size_t>(i)]);
    if (!statement_->step())
        throw DataError(QStringLiteral("A inclusão não devolveu o código do registro."));
    return statement_->cellInt(0);
}

}  // namespace morven::demo
