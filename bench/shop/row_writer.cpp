/*
 * Builds one insert from the catalogue's columns and reuses it row after row: set binds values by
 * name, write runs it, takes the new key and prepares the next row.
 */
#include "row_writer.h"

#include <QStringList>

#include "catalog.h"
#include "connection.h"
#include "data_error.h"

namespace morven::bench {

RowWriter::RowWriter(Connection& connection, const QString& tableName) {
    const TableDef* table = Catalog::instance().table(tableName);
    if (!table) throw DataError(QStringLiteral("Tabela '%1' não existe.").arg(tableName));
    QStringList names;
    for (const ColumnDef& c : table->columns) {
        if (c.type == FieldType::AutoInc) continue;
        names << c.name;
        if (c.type == FieldType::Boolean) flags_ << c.name;
    }
    statement_ = connection.prepareInsert(table->name, names);
    unsetFlags();
}

void RowWriter::unsetFlags() {
    for (const QString& flag : flags_) statement_->bind(flag, Value::boolean(false));
}

RowWriter::~RowWriter() = default;

void RowWriter::set(const QString& column, const Value& value) {
    statement_->bind(column, value);
}

std::int64_t RowWriter::write() {
    statement_->step();  // the one row of an insert: its new key
    // The key must be read before the reset, which gives up the current row.
    const std::int64_t key = statement_->cellInt(0);
    statement_->reset();
    // Gives the next row its false defaults before its own set calls override them.
    unsetFlags();
    return key;
}

}  // namespace morven::bench
