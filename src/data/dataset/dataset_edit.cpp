#include <algorithm>

#include "cell_reading.h"
#include "data_error.h"
#include "dataset.h"
#include "dialect.h"

namespace morven {

void Dataset::setState(State s) {
    if (state_ == s) return;
    state_ = s;
    emit stateChanged();
}

void Dataset::checkBrowseMode() {
    // Details are written before their master moves or is written.
    for (Dataset* d : details_)
        if (d->isActive()) d->checkBrowseMode();
    // A new row nothing was typed into is dropped, not written.
    if (state_ == State::Insert && !modified_)
        cancel();
    else if (isEditing())
        post();
}

void Dataset::append() {
    checkActive();
    checkBrowseMode();
    if (isReadOnly())
        throw DataError(QStringLiteral("Não é possível incluir registros nesta consulta."));
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    rows_.push_back(kPendingRow);
    insertRow_ = static_cast<int>(rows_.size()) - 1;
    cur_ = insertRow_;
    int dataCount = static_cast<int>(columns_.size());
    buffer_.assign(static_cast<size_t>(dataCount), Value());
    original_ = buffer_;
    modified_ = false;
    // A detail row belongs to the master's current row.
    if (master_ && master_->isActive()) {
        for (int k = 0; k < detailFields_.size(); ++k) {
            int fi = fieldIndex(detailFields_[k]);
            if (fi >= 0 && fields_[static_cast<size_t>(fi)].kind == FieldDef::Kind::Data &&
                static_cast<size_t>(k) < masterValues_.size())
                buffer_[static_cast<size_t>(fields_[static_cast<size_t>(fi)].column)] =
                    masterValues_[static_cast<size_t>(k)];
        }
    }
    state_ = State::Insert;
    bof_ = eof_ = false;
    emit rowsChanged();
    emit stateChanged();
    if (onNewRecord) onNewRecord(*this);
    modified_ = false;  // defaults of a new row are not typing
    emit recordChanged();
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

void Dataset::insert() {
    checkActive();
    checkBrowseMode();
    if (isReadOnly())
        throw DataError(QStringLiteral("Não é possível incluir registros nesta consulta."));
    int at = cur_ < 0 ? 0 : cur_;
    append();
    // Move the new row from the end to the current position.
    if (at != insertRow_) {
        rows_.erase(rows_.begin() + insertRow_);
        rows_.insert(rows_.begin() + at, kPendingRow);
        insertRow_ = cur_ = at;
        calcRow_ = -2;
        emit rowsChanged();
        emit recordChanged();
    }
}

void Dataset::edit() {
    checkActive();
    if (isEditing()) return;
    if (rows_.empty()) {
        append();
        return;
    }
    if (isReadOnly())
        throw DataError(QStringLiteral("Não é possível alterar registros nesta consulta."));
    if (beforeEdit) beforeEdit(*this);
    std::uint32_t srow = storageRowAt(cur_);
    buffer_.clear();
    for (const auto& f : fields_)
        if (f.kind == FieldDef::Kind::Data)
            buffer_.push_back(columns_[static_cast<size_t>(f.column)].get(srow, f.type));
    original_ = buffer_;
    modified_ = false;
    setState(State::Edit);
    if (afterEdit) afterEdit(*this);
}

void Dataset::cancel() {
    if (!isEditing()) return;
    calcRow_ = -2;
    if (beforeCancel) beforeCancel(*this);
    const bool dropRow = state_ == State::Insert;
    if (dropRow) {
        rows_.erase(rows_.begin() + insertRow_);
        insertRow_ = -1;
        if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
    }
    buffer_.clear();
    original_.clear();
    modified_ = false;
    setState(State::Browse);
    if (dropRow) emit rowsChanged();
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    emit recordChanged();
    if (afterCancel) afterCancel(*this);
}

void Dataset::validateRow() {
    for (const auto& f : fields_) {
        if (f.kind != FieldDef::Kind::Data || f.type == FieldType::AutoInc) continue;
        const Value& v = buffer_[static_cast<size_t>(f.column)];
        bool changed = state_ == State::Insert ||
                       !v.sameAs(original_[static_cast<size_t>(f.column)]) ||
                       v.isNull() != original_[static_cast<size_t>(f.column)].isNull();
        if (f.required &&
            (v.isNull() || ((f.type == FieldType::Text || f.type == FieldType::Memo) &&
                            v.toText().trimmed().isEmpty())))
            throw DataError(QStringLiteral("O campo '%1' precisa ser preenchido.").arg(f.label()));
        if (!changed || v.isNull()) continue;
        if (f.type == FieldType::Text && f.size > 0 && v.toText().size() > f.size)
            throw DataError(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.")
                                .arg(f.label())
                                .arg(f.size));
        long long min = 0, max = 0;
        if (integerRange(f.type, min, max)) {
            std::int64_t iv = v.toInteger();
            if (iv < min || iv > max)
                throw DataError(
                    QStringLiteral("O valor %1 está fora do intervalo do campo '%2' (%3 a %4).")
                        .arg(iv)
                        .arg(f.label())
                        .arg(min)
                        .arg(max));
        }
    }
}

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

void Dataset::post() {
    checkActive();
    for (Dataset* d : details_)
        if (d->isActive()) d->checkBrowseMode();
    if (!isEditing()) return;
    if (beforePost) beforePost(*this);
    if (!isEditing()) return;  // the handler may have cancelled
    validateRow();
    try {
        writeRow();
    } catch (const DataError& e) {
        if (onPostError) onPostError(*this, e);
        throw;
    }
    // A yes/no never set reads false, as the database stores it.
    for (const auto& f : fields_)
        if (f.kind == FieldDef::Kind::Data && f.type == FieldType::Boolean &&
            buffer_[static_cast<size_t>(f.column)].isNull())
            buffer_[static_cast<size_t>(f.column)] = Value::boolean(false);
    std::uint32_t srow;
    if (state_ == State::Insert) {
        srow = static_cast<std::uint32_t>(deleted_.size());
        for (const auto& f : fields_)
            if (f.kind == FieldDef::Kind::Data)
                columns_[static_cast<size_t>(f.column)].append(
                    f.type, buffer_[static_cast<size_t>(f.column)]);
        deleted_.push_back(0);
        rows_[static_cast<size_t>(insertRow_)] = srow;
        insertRow_ = -1;
    } else {
        srow = storageRowAt(cur_);
        for (const auto& f : fields_)
            if (f.kind == FieldDef::Kind::Data)
                columns_[static_cast<size_t>(f.column)].set(srow, f.type,
                                                            buffer_[static_cast<size_t>(f.column)]);
    }
    ++version_;
    buffer_.clear();
    original_.clear();
    modified_ = false;
    setState(State::Browse);
    // A row that no longer passes the filter or the master link leaves the view.
    if (!rowPasses(srow)) {
        rows_.erase(rows_.begin() + cur_);
        if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
    } else {
        placeSorted(cur_);
    }
    emit rowsChanged();
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    emit recordChanged();
    if (afterPost) afterPost(*this);
}

void Dataset::remove() {
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) throw DataError(QStringLiteral("Não há registro para excluir."));
    if (isReadOnly())
        throw DataError(QStringLiteral("Não é possível excluir registros nesta consulta."));
    if (state_ == State::Edit) cancel();
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    std::uint32_t srow = storageRowAt(cur_);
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
    deleted_[srow] = 1;
    rows_.erase(rows_.begin() + cur_);
    if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
    ++version_;
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    emit rowsChanged();
    emit recordChanged();
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

}  // namespace morven
