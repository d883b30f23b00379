// Writing rows back: by key, with parameters, and only while they still hold
// what was read.

#include "cell_reading.h"
#include "data_error.h"
#include "dataset.h"
#include "dialect.h"

namespace morven {

namespace {

// A value in the stored form of its field's column; a yes/no never set is
// stored as no.
Value storedForm(const FieldDef& f, const Value& v) {
    if (f.type == FieldType::Boolean) return Value::boolean(v.toBoolean());
    if (v.isNull()) return v;
    switch (f.type) {
        case FieldType::Money:
            return Value::money(v.toMoney());
        case FieldType::DateTime:
            return Value::ticks(v.toTicks());
        case FieldType::Real:
            return Value::real(static_cast<double>(v.toNumber()));
        case FieldType::Text:
        case FieldType::Memo:
            return Value::text(v.toText());
        default:
            return Value::integer(v.toInteger());
    }
}

// The value a field read, as the check of a write compares it.
Value readForm(const FieldDef& f, const Value& v) {
    return v.isNull() ? v : storedForm(f, v);
}

bool differs(const Value& v, const Value& o) {
    if (v.isNull() && o.isNull()) return false;
    return v.isNull() != o.isNull() || !v.sameAs(o) ||
           (v.kind() == Value::Kind::Text && v.toText() != o.toText());
}

}  // namespace

DataError Dataset::changedElsewhere() {
    return DataError::conflict(QStringLiteral(
        "Este registro foi alterado por outro usuário. Os dados foram recarregados."));
}

void Dataset::writeRow() {
    const FieldDef& key = fields_[static_cast<size_t>(keyField_)];
    std::vector<const FieldDef*> written;
    for (const auto& f : fields_) {
        if (f.kind != FieldDef::Kind::Data || f.type == FieldType::AutoInc) continue;
        const Value& v = buffer_[static_cast<size_t>(f.column)];
        const Value& o = original_[static_cast<size_t>(f.column)];
        if (state_ == State::Insert ? v.isNull() : !differs(v, o)) continue;
        written.push_back(&f);
    }
    if (state_ == State::Insert) {
        Params values;
        for (const FieldDef* f : written)
            values.push_back(
                {f->originColumn, storedForm(*f, buffer_[static_cast<size_t>(f->column)])});
        buffer_[static_cast<size_t>(key.column)] =
            Value::integer(connection_->insert(baseTable_, values));
        return;
    }
    if (written.empty()) return;
    // By key and by the values the changed fields had when they were read:
    // what another copy of the program stored meanwhile is not overwritten.
    const Dialect& dialect = connection_->dialect();
    Params params;
    QStringList sets, checks;
    for (const FieldDef* f : written) {
        const QString to = QStringLiteral("n%1").arg(sets.size());
        const QString was = QStringLiteral("o%1").arg(sets.size());
        sets << f->originColumn + QStringLiteral(" = :") + to;
        checks << dialect.sameValueSql(f->originColumn, f->type, was);
        params.push_back({to, storedForm(*f, buffer_[static_cast<size_t>(f->column)])});
        params.push_back({was, readForm(*f, original_[static_cast<size_t>(f->column)])});
    }
    params.push_back({QStringLiteral("key"), original_[static_cast<size_t>(key.column)]});
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key AND %4")
                            .arg(baseTable_, sets.join(QStringLiteral(", ")), key.originColumn,
                                 checks.join(QStringLiteral(" AND ")));
    if (connection_->executeNative(sql, params) == 0) {
        reloadRow(original_[static_cast<size_t>(key.column)]);
        throw changedElsewhere();
    }
}

void Dataset::deleteStoredRow(std::uint32_t srow) {
    const FieldDef& key = fields_[static_cast<size_t>(keyField_)];
    Value keyValue = columns_[static_cast<size_t>(key.column)].get(srow, key.type);
    // Only the row as it was read: one another copy of the program changed
    // meanwhile is shown again instead, for the user to decide anew.
    const Dialect& dialect = connection_->dialect();
    Params params{{QStringLiteral("key"), keyValue}};
    QStringList checks{key.originColumn + QStringLiteral(" = :key")};
    for (const auto& f : fields_) {
        if (f.kind != FieldDef::Kind::Data || f.type == FieldType::AutoInc) continue;
        const QString was = QStringLiteral("o%1").arg(params.size());
        checks << dialect.sameValueSql(f.originColumn, f.type, was);
        params.push_back(
            {was, readForm(f, columns_[static_cast<size_t>(f.column)].get(srow, f.type))});
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(baseTable_, checks.join(QStringLiteral(" AND ")));
    if (connection_->executeNative(sql, params) == 0) {
        reloadRow(keyValue);
        throw changedElsewhere();
    }
}

void Dataset::reloadRow(const Value& key) {
    // Read as the snapshot was, into a row of its own first: the snapshot
    // changes only once the whole row has been read.
    QStringList columns;
    std::vector<const FieldDef*> data;
    for (const auto& f : fields_)
        if (f.kind == FieldDef::Kind::Data) {
            columns << f.originColumn;
            data.push_back(&f);
        }
    auto st =
        connection_->prepareNative(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key")
                                       .arg(columns.join(QStringLiteral(", ")), baseTable_,
                                            fields_[static_cast<size_t>(keyField_)].originColumn));
    st->bind(QStringLiteral("key"), key);
    std::vector<Value> row;
    const bool found = st->step();
    if (found) {
        for (size_t i = 0; i < data.size(); ++i) {
            ColumnStore cell(ColumnStore::reprOf(data[i]->type));
            if (!appendCell(cell, data[i]->type, *st, static_cast<int>(i)))
                throw unreadableCell(*data[i], *st, static_cast<int>(i));
            row.push_back(cell.get(0, data[i]->type));
        }
    }
    calcRow_ = -2;
    const std::uint32_t old = storageRowAt(cur_);
    deleted_[old] = 1;
    std::uint32_t srow = kPendingRow;
    if (found) {
        srow = static_cast<std::uint32_t>(deleted_.size());
        for (size_t i = 0; i < data.size(); ++i)
            columns_[static_cast<size_t>(data[i]->column)].append(data[i]->type, row[i]);
        deleted_.push_back(0);
        rows_[static_cast<size_t>(cur_)] = srow;
    }
    ++version_;
    buffer_.clear();
    original_.clear();
    modified_ = false;
    setState(State::Browse);
    if (found && rowPasses(srow)) {
        placeSorted(cur_);
    } else {
        rows_.erase(rows_.begin() + cur_);
        if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
    }
    emit rowsChanged();
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    emit recordChanged();
}

}  // namespace morven
