/*
 * Gathers rows to update by key and writes them in batches through prepared statements, one per
 * batch size. add() writes as soon as a batch is full; finish() must be called at the end, because
 * the destructor does not write what is still pending.
 */
#include "keyed_update.h"

#include <algorithm>

#include "connection.h"
#include "data_error.h"
#include "dialect.h"

namespace morven {

KeyedUpdate::KeyedUpdate(Connection& connection, QString table, QString key, QStringList columns)
    : connection_(connection),
      table_(std::move(table)),
      key_(std::move(key)),
      columns_(std::move(columns)),
      batch_(std::max(1, connection.dialect().keyedUpdateRows())) {
    // batch_ is at least 1, since with 0 no row would ever be written.
    pending_.reserve(static_cast<std::size_t>(batch_));
}

KeyedUpdate::~KeyedUpdate() = default;

void KeyedUpdate::add(std::int64_t key, std::vector<Value> values) {
    // Binding goes by position, so one value too many or too few would shift every parameter after
    // it.
    if (values.size() != static_cast<std::size_t>(columns_.size()))
        throw DataError(
            QStringLiteral("Valores a gravar não correspondem às colunas de %1.").arg(table_));
    pending_.emplace_back(key, std::move(values));
    if (pending_.size() == static_cast<std::size_t>(batch_)) {
        write(0, batch_);
        pending_.clear();
    }
}

void KeyedUpdate::finish() {
    // The rest in halving sizes, so that a few statements serve every count.
    std::size_t first = 0;
    // With batch_ 8 and 5 rows pending, this writes 4 and then 1. The sizes end at 1, so no row is
    // left over.
    for (int rows = batch_; rows > 0; rows /= 2) {
        while (pending_.size() - first >= static_cast<std::size_t>(rows)) {
            write(first, rows);
            first += static_cast<std::size_t>(rows);
        }
    }
    pending_.clear();
}

Statement& KeyedUpdate::statementFor(int rows) {
    // Preparing is done once per row count; later batches of that size reuse the statement.
    for (auto& [count, statement] : statements_)
        if (count == rows) return *statement;
    statements_.emplace_back(rows, connection_.prepareNative(connection_.dialect().keyedUpdateSql(
                                       table_, key_, columns_, rows)));
    return *statements_.back().second;
}

void KeyedUpdate::write(std::size_t first, int rows) {
    Statement& statement = statementFor(rows);
    // The statement may have run for an earlier batch and has to be reset before it takes new
    // values.
    statement.reset();
    int position = 0;
    for (std::size_t r = first; r < first + static_cast<std::size_t>(rows); ++r) {
        for (const Value& value : pending_[r].second) statement.bindAt(position++, value);
        // The key follows its row's values, as keyedUpdateSql lays out the parameters.
        statement.bindAt(position++, Value::integer(pending_[r].first));
    }
    while (statement.step()) {
    }
    changed_ += statement.rowsChanged();
}

}  // namespace morven
