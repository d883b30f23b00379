#include <algorithm>

#include "data_error.h"
#include "dataset.h"
#include "transaction.h"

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

void Dataset::post() {
    checkActive();
    // Other lists hear of the change once this one shows it.
    ChangeHold hold(connection_);
    for (Dataset* d : details_)
        if (d->isActive()) d->checkBrowseMode();
    if (!isEditing()) return;
    if (beforePost) beforePost(*this);
    if (!isEditing()) return;  // the handler may have cancelled
    validateRow();
    try {
        WriterScope writer(*connection_, this);
        if (checkWrite || afterWrite) {
            Transaction transaction(*connection_);
            if (checkWrite) checkWrite(*this);
            writeRow();
            if (afterWrite) afterWrite(*this);
            transaction.commit();
        } else {
            writeRow();
        }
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
    ChangeHold hold(connection_);
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    std::uint32_t srow = storageRowAt(cur_);
    {
        WriterScope writer(*connection_, this);
        if (checkWrite) {
            Transaction transaction(*connection_);
            checkWrite(*this);
            deleteStoredRow(srow);
            transaction.commit();
        } else {
            deleteStoredRow(srow);
        }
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
