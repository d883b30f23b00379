#include "data_error.h"
#include "dataset.h"
#include "text_compare.h"

namespace morven {

int Dataset::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int Dataset::findFieldOrThrow(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) {
        if (!isActive())
            throw DataError(
                QStringLiteral("Campo '%1' não disponível: o conjunto de dados está fechado.")
                    .arg(name));
        throw DataError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    }
    return i;
}

Field Dataset::field(const QString& name) {
    return Field(this, findFieldOrThrow(name));
}

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names << f.name;
    return names;
}

Value Dataset::value(int fieldIndex) const {
    if (!isActive() || cur_ < 0) return {};
    return rawValue(cur_, fieldIndex);
}

Value Dataset::oldValue(int fieldIndex) const {
    const FieldDef& f = fields_[static_cast<size_t>(fieldIndex)];
    if (!isEditing() || f.kind != FieldDef::Kind::Data) return value(fieldIndex);
    return original_[static_cast<size_t>(f.column)];
}

Value Dataset::valueAt(int row, int fieldIndex) const {
    if (!isActive() || row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return rawValue(row, fieldIndex);
}

Value Dataset::rawValue(int row, int fieldIndex) const {
    const FieldDef& f = fields_[static_cast<size_t>(fieldIndex)];
    switch (f.kind) {
        case FieldDef::Kind::Data:
            if (isEditing() && row == cur_) return buffer_[static_cast<size_t>(f.column)];
            return dataValue(storageRowAt(row), f);
        case FieldDef::Kind::Lookup:
            return lookupValue(f, row);
        case FieldDef::Kind::Calculated:
            return calcValue(f, row);
    }
    return {};
}

Value Dataset::dataValue(std::uint32_t srow, const FieldDef& f) const {
    if (srow == kPendingRow)
        return buffer_.empty() ? Value() : buffer_[static_cast<size_t>(f.column)];
    return columns_[static_cast<size_t>(f.column)].get(srow, f.type);
}

Value Dataset::storageValue(std::size_t srow, int index) const {
    const FieldDef& f = fields_[static_cast<size_t>(index)];
    if (f.kind == FieldDef::Kind::Data) return dataValue(static_cast<std::uint32_t>(srow), f);
    if (f.kind == FieldDef::Kind::Lookup) {
        int keyIdx = fieldIndex(f.lookupKeyField);
        if (keyIdx < 0 || !f.lookupDataset || !f.lookupDataset->isActive()) return {};
        Value key = storageValue(srow, keyIdx);
        if (key.isNull()) return {};
        Dataset* list = f.lookupDataset;
        int listKey = list->fieldIndex(f.lookupListKey),
            result = list->fieldIndex(f.lookupResultField);
        if (listKey < 0 || result < 0) return {};
        long found = list->findStorageRow(listKey, key);
        return found < 0 ? Value() : list->storageValue(static_cast<std::size_t>(found), result);
    }
    return {};
}

Value Dataset::lookupValue(const FieldDef& f, int row) const {
    int keyIdx = fieldIndex(f.lookupKeyField);
    Dataset* list = f.lookupDataset;
    if (keyIdx < 0 || !list || !list->isActive()) return {};
    Value key = rawValue(row, keyIdx);
    if (key.isNull()) return {};
    int listKey = list->fieldIndex(f.lookupListKey), result = list->fieldIndex(f.lookupResultField);
    if (listKey < 0 || result < 0) return {};
    long found = list->findStorageRow(listKey, key);
    return found < 0 ? Value() : list->storageValue(static_cast<std::size_t>(found), result);
}

long Dataset::findStorageRow(int fieldIndex, const Value& key) const {
    if (!isActive() || key.isNull()) return -1;
    const FieldDef& f = fields_[static_cast<size_t>(fieldIndex)];
    if (f.kind != FieldDef::Kind::Data) return -1;
    const ColumnStore& col = columns_[static_cast<size_t>(f.column)];
    if (ColumnStore::reprOf(f.type) == ColumnStore::Repr::Int32 && f.type != FieldType::Boolean) {
        // Integer keys: a hash index over every stored row, kept per version.
        KeyIndex& idx = keyIndex_[fieldIndex];
        if (idx.version != version_) {
            idx.rows.clear();
            idx.rows.reserve(col.size());
            for (std::uint32_t r = static_cast<std::uint32_t>(col.size()); r-- > 0;)
                if (!deleted_[r] && !col.isNull(r)) idx.rows[col.intAt(r)] = r;
            idx.version = version_;
        }
        std::int64_t k;
        try {
            k = key.toInteger();
            if (key.kind() == Value::Kind::Text && key.toText().trimmed().isEmpty()) return -1;
        } catch (const DataError&) {
            return -1;
        }
        auto it = idx.rows.find(k);
        return it == idx.rows.end() ? -1 : static_cast<long>(it->second);
    }
    for (std::uint32_t r = 0; r < col.size(); ++r) {
        if (deleted_[r] || col.isNull(r)) continue;
        try {
            if (compareValues(col.get(r, f.type), key) == 0) return static_cast<long>(r);
        } catch (const DataError&) {
        }
    }
    return -1;
}

Value Dataset::calcValue(const FieldDef& f, int row) const {
    if (!onCalcFields || inCalc_) return {};
    int fi = fieldIndex(f.name);
    const long srow = static_cast<long>(storageRowAt(row));
    if (calcRow_ != srow || calcVersion_ != version_ || isEditing() ||
        srow == static_cast<long>(kPendingRow)) {
        // Run the handler with the row being read made current.
        auto* self = const_cast<Dataset*>(this);
        int saved = cur_;
        calcValues_.assign(fields_.size(), Value());
        inCalc_ = true;
        self->cur_ = row;
        try {
            self->onCalcFields(*self);
        } catch (...) {
            self->cur_ = saved;
            inCalc_ = false;
            throw;
        }
        self->cur_ = saved;
        inCalc_ = false;
        calcRow_ = srow;
        calcVersion_ = version_;
    }
    return calcValues_[static_cast<size_t>(fi)];
}

void Dataset::setCalcValue(const QString& field, const Value& value) {
    int fi = findFieldOrThrow(field);
    if (!inCalc_ || fields_[static_cast<size_t>(fi)].kind != FieldDef::Kind::Calculated)
        throw DataError(QStringLiteral("O campo '%1' não é calculado.").arg(field));
    calcValues_[static_cast<size_t>(fi)] = value;
}

namespace {

Value convertForField(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    try {
        switch (f.type) {
            case FieldType::AutoInc:
            case FieldType::Integer:
            case FieldType::SmallInt:
            case FieldType::Byte:
                if (v.kind() == Value::Kind::Text && v.toText().trimmed().isEmpty()) return {};
                if (v.kind() == Value::Kind::Real || v.kind() == Value::Kind::Money ||
                    v.kind() == Value::Kind::Text) {
                    long double n = v.toNumber();
                    if (n != static_cast<long double>(static_cast<std::int64_t>(n)))
                        throw DataError(QString());
                    return Value::integer(static_cast<std::int64_t>(n));
                }
                return Value::integer(v.toInteger());
            case FieldType::Real:
                if (v.kind() == Value::Kind::Text && v.toText().trimmed().isEmpty()) return {};
                return Value::real(static_cast<double>(v.toNumber()));
            case FieldType::Money:
                if (v.kind() == Value::Kind::Text && v.toText().trimmed().isEmpty()) return {};
                return Value::money(v.toMoney());
            case FieldType::DateTime:
                if (v.kind() == Value::Kind::Text && v.toText().trimmed().isEmpty()) return {};
                return Value::ticks(v.toTicks());
            case FieldType::Boolean:
                return Value::boolean(v.toBoolean());
            case FieldType::Text:
            case FieldType::Memo:
                return Value::text(v.toText());
        }
    } catch (const DataError&) {
        throw DataError(QStringLiteral("'%1' não é um valor válido para o campo '%2' (%3).")
                            .arg(v.toText(), f.label(), typeName(f.type)));
    }
    return v;
}

}  // namespace

void Dataset::setValue(int fieldIndex, const Value& value) {
    checkActive();
    const FieldDef& f = fields_[static_cast<size_t>(fieldIndex)];
    if (f.kind != FieldDef::Kind::Data || f.type == FieldType::AutoInc)
        throw DataError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(f.label()));
    if (!isEditing())
        throw DataError(
            QStringLiteral("O registro não está em edição: o campo '%1' não pode ser alterado.")
                .arg(f.label()));
    Value converted = convertForField(f, value);
    buffer_[static_cast<size_t>(f.column)] = converted;
    modified_ = true;
    emit fieldChanged(fieldIndex);
}

std::vector<Value> Dataset::currentRowValues() const {
    std::vector<Value> out;
    out.reserve(static_cast<std::size_t>(fieldCount()));
    for (int i = 0; i < fieldCount(); ++i) out.push_back(value(i));
    return out;
}

}  // namespace morven
