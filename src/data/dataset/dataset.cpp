#include "dataset.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include <QRegularExpression>

#include "cell_reading.h"
#include "data_error.h"
#include "dates.h"
#include "dialect.h"
#include "filter.h"
#include "order_clause.h"
#include "text_compare.h"
#include "type_inference.h"

namespace morven {

namespace {

// The row order by reference, so that sorting never copies it.
auto byReference(const std::function<bool(std::uint32_t, std::uint32_t)>& less) {
    return [&less](std::uint32_t a, std::uint32_t b) { return less(a, b); };
}

}  // namespace

QStringList Dataset::splitFields(const QString& list) {
    QStringList out;
    for (const QString& part :
         list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

Dataset::Dataset(Connection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

Dataset::~Dataset() {
    if (master_) master_->details_.removeAll(this);
    for (Dataset* d : details_) d->master_ = nullptr;
}

// ---- definition ----------------------------------------------------------

void Dataset::setSort(const QString& fields) {
    if (isActive()) {
        // Check every field before changing anything.
        for (const QString& part : splitFields(fields)) {
            QString name = part.section(QLatin1Char(' '), 0, 0);
            findFieldOrThrow(name);
        }
        checkBrowseMode();
    }
    sort_ = fields;
    if (isActive()) {
        std::uint32_t keep = cur_ >= 0 ? storageRowAt(cur_) : kPendingRow;
        rebuildRows();
        auto it = std::find(rows_.begin(), rows_.end(), keep);
        cur_ = it != rows_.end() ? static_cast<int>(it - rows_.begin()) : (rows_.empty() ? -1 : 0);
        emit rowsChanged();
        emit recordChanged();
    }
}

void Dataset::setFilter(const QString& text) {
    std::unique_ptr<FilterExpr> parsed;
    if (!text.trimmed().isEmpty()) {
        parsed = FilterExpr::parse(text);
        if (isActive()) parsed->bind(*this);
    }
    if (isActive()) checkBrowseMode();
    filterText_ = text;
    filter_ = std::move(parsed);
    if (isActive()) {
        showFromFirstRow();
    }
}

void Dataset::setMaster(Dataset* master, const QString& masterFields, const QString& detailFields) {
    if (masterLink_) disconnect(masterLink_);
    if (master_) master_->details_.removeAll(this);
    master_ = master;
    if (master_) master_->details_.append(this);
    masterFields_ = splitFields(masterFields);
    detailFields_ = splitFields(detailFields);
    if (masterFields_.size() != detailFields_.size())
        throw DataError(QStringLiteral("Ligação mestre/detalhe com campos em número diferente."));
    masterValues_.clear();
    if (master_)
        masterLink_ =
            connect(master_, &Dataset::recordChanged, this, [this] { afterMasterChanged(); });
    if (isActive()) afterMasterChanged();
}

void Dataset::setFieldType(const QString& field, FieldType type) {
    typeOverrides_[field.toLower()] = type;
}

void Dataset::addLookupField(const QString& name, const QString& keyField, Dataset* list,
                             const QString& listKeyField, const QString& resultField, int size) {
    FieldDef f;
    f.name = name;
    f.kind = FieldDef::Kind::Lookup;
    f.type = FieldType::Text;
    f.size = size;
    f.readOnly = true;
    f.lookupKeyField = keyField;
    f.lookupDataset = list;
    f.lookupListKey = listKeyField;
    f.lookupResultField = resultField;
    extraFields_.push_back(f);
    if (list) connect(list, &Dataset::rowsChanged, this, [this] { emit rowsChanged(); });
}

void Dataset::addCalculatedField(const QString& name, FieldType type, int size) {
    FieldDef f;
    f.name = name;
    f.kind = FieldDef::Kind::Calculated;
    f.type = type;
    f.size = size;
    f.readOnly = true;
    extraFields_.push_back(f);
}

void Dataset::setDisplayFormat(const QString& field, const QString& format) {
    fieldOptions_[field.toLower()].displayFormat = format;
    int i = fieldIndex(field);
    if (i >= 0) fields_[static_cast<size_t>(i)].displayFormat = format;
}

void Dataset::setDisplayLabel(const QString& field, const QString& label) {
    fieldOptions_[field.toLower()].displayLabel = label;
    int i = fieldIndex(field);
    if (i >= 0) fields_[static_cast<size_t>(i)].displayLabel = label;
}

void Dataset::setEditMask(const QString& field, const QString& mask) {
    fieldOptions_[field.toLower()].editMask = mask;
    int i = fieldIndex(field);
    if (i >= 0) fields_[static_cast<size_t>(i)].editMask = mask;
}

void Dataset::setFieldReadOnly(const QString& field, bool readOnly) {
    fieldOptions_[field.toLower()].readOnly = readOnly;
    int i = fieldIndex(field);
    if (i >= 0) fields_[static_cast<size_t>(i)].readOnly = readOnly;
}

void Dataset::setFieldRequired(const QString& field, bool required) {
    fieldOptions_[field.toLower()].required = required;
    int i = fieldIndex(field);
    if (i >= 0) fields_[static_cast<size_t>(i)].required = required;
}

// ---- opening -------------------------------------------------------------

void Dataset::open() {
    if (isActive()) return;
    if (!connection_ || !connection_->isOpen())
        throw DataError(QStringLiteral("O banco de dados não está aberto."));
    if (beforeOpen) beforeOpen(*this);
    // A table reading only its master's rows needs the link values first.
    if (master_) masterValues_ = currentMasterValues();
    loadRows();
    state_ = State::Browse;
    ++version_;
    rebuildRows();
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit stateChanged();
    emit rowsChanged();
    emit recordChanged();
    if (afterOpen) afterOpen(*this);
    if (afterScroll) afterScroll(*this);
}

std::unique_ptr<Statement> Dataset::prepareSelect(const QString& sql) const {
    auto st = connection_->prepare(sql);
    for (const auto& [name, value] : selectParams()) st->bind(name, value);
    return st;
}

void Dataset::loadRows() {
    loadedEpoch_ = connection_->changeEpoch();
    QString sql = selectSql();
    auto st = prepareSelect(sql);

    // The first step runs the statement; column origins are known after prepare.
    buildFields(*st, sql);
    QString snapshotOrder;
    if (std::optional<OrderClause> order = splitOrderClause(sql); order && snapshotOrders(*order)) {
        st = prepareSelect(order->statement);
        snapshotOrder = order->sortFields;
    }
    // Result column i is data field i and column store i.
    std::vector<FieldType> types;
    for (const auto& f : fields_)
        if (f.kind == FieldDef::Kind::Data) types.push_back(f.type);
    const int n = static_cast<int>(types.size());
    ColumnStore* columns = columns_.data();
    while (st->step()) {
        for (int i = 0; i < n; ++i) {
            if (!appendCell(columns[i], types[static_cast<size_t>(i)], *st, i)) [[unlikely]]
                throw unreadableCell(fields_[static_cast<size_t>(i)], *st, i);
        }
    }
    deleted_.assign(columns_.empty() ? 0 : columns_.front().size(), 0);
    if (!snapshotOrder.isEmpty()) orderSnapshot(snapshotOrder);
}

bool Dataset::snapshotOrders(const OrderClause& clause) const {
    // A list ordered by a text (a name) is read by the engine through that
    // column's index, one scattered table page per row; reading the rows in
    // their stored order and sorting them here by the same collation costs a
    // fraction of it. Dates and codes mostly follow the stored order: the
    // engine keeps those. Every field of the order comes straight from a
    // table column of its name, once in the result, so that both orders are
    // the same.
    for (int k = 0; k < clause.columns.size(); ++k) {
        const QString& name = clause.columns[k];
        const FieldDef* field = nullptr;
        for (const FieldDef& f : fields_) {
            if (f.kind != FieldDef::Kind::Data || f.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (field) return false;
            field = &f;
        }
        if (!field || field->originTable.isEmpty() ||
            field->originColumn.compare(name, Qt::CaseInsensitive) != 0 ||
            typeOverrides_.count(name.toLower()))
            return false;
        if (k == 0 && field->type != FieldType::Text && field->type != FieldType::Memo)
            return false;
    }
    return true;
}

void Dataset::orderSnapshot(const QString& sortFields) {
    std::vector<std::uint32_t> order(deleted_.size());
    std::iota(order.begin(), order.end(), 0u);
    auto less = rowOrder(sortFields);
    if (std::is_sorted(order.begin(), order.end(), byReference(less))) return;
    std::sort(order.begin(), order.end(), byReference(less));
    for (ColumnStore& column : columns_) column.reorder(order);
}

void Dataset::buildFields(Statement& st, const QString& sql) {
    fields_.clear();
    columns_.clear();
    baseTable_.clear();
    keyField_ = -1;
    const int n = st.columnCount();
    QString translated;
    bool oneTable = true;
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = st.columnName(i);
        f.column = i;
        f.originTable = st.columnTable(i);
        f.originColumn = st.columnOrigin(i);
        const TableDef* table =
            f.originTable.isEmpty() ? nullptr : Catalog::instance().table(f.originTable);
        const ColumnDef* column = table ? table->column(f.originColumn) : nullptr;
        auto over = typeOverrides_.find(f.name.toLower());
        if (column) {
            f.type = column->type;
            f.size = column->length;
            f.required = column->required;
            f.originTable = table->name;
            f.originColumn = column->name;
            if (column->type == FieldType::AutoInc) f.readOnly = true;
            if (baseTable_.isEmpty()) baseTable_ = table->name;
            if (baseTable_ != table->name) oneTable = false;
        } else {
            oneTable = false;
            if (translated.isEmpty()) translated = connection_->dialect().translate(sql);
            auto inferred = inferExpressionType(translated, f.name);
            f.type = inferred ? *inferred : FieldType::Real;
            f.readOnly = true;
            f.originTable.clear();
            f.originColumn.clear();
        }
        if (over != typeOverrides_.end()) f.type = over->second;
        if (f.type == FieldType::Money || f.type == FieldType::Real || isIntegerType(f.type))
            f.alignment = Qt::AlignRight;
        if (f.type == FieldType::Money && f.displayFormat.isEmpty())
            f.displayFormat = QStringLiteral(",0.00");
        fields_.push_back(f);
        columns_.emplace_back(ColumnStore::reprOf(f.type));
    }
    if (!oneTable) baseTable_.clear();
    if (!baseTable_.isEmpty()) {
        const TableDef* t = Catalog::instance().table(baseTable_);
        const ColumnDef* key = t ? t->key() : nullptr;
        keyField_ = key ? fieldIndex(key->name) : -1;
        if (keyField_ < 0) baseTable_.clear();
    }
    for (const FieldDef& extra : extraFields_) {
        if (fieldIndex(extra.name) >= 0)
            throw DataError(QStringLiteral("Campo '%1' definido duas vezes.").arg(extra.name));
        fields_.push_back(extra);
    }
    // Presentation options set by the screens.
    for (auto& f : fields_) {
        auto it = fieldOptions_.find(f.name.toLower());
        if (it == fieldOptions_.end()) continue;
        const FieldOptions& o = it->second;
        if (o.displayFormat) f.displayFormat = *o.displayFormat;
        if (o.displayLabel) f.displayLabel = *o.displayLabel;
        if (o.editMask) f.editMask = *o.editMask;
        if (o.readOnly) f.readOnly = *o.readOnly;
        if (o.required) f.required = *o.required;
    }
    if (filter_) filter_->bind(*this);
}

void Dataset::close() {
    if (!isActive()) return;
    if (beforeClose) beforeClose(*this);
    state_ = State::Inactive;
    fields_.clear();
    columns_.clear();
    deleted_.clear();
    rows_.clear();
    buffer_.clear();
    original_.clear();
    keyIndex_.clear();
    modified_ = false;
    insertRow_ = -1;
    cur_ = -1;
    bof_ = eof_ = true;
    ++version_;
    emit stateChanged();
    emit rowsChanged();
    emit recordChanged();
    if (afterClose) afterClose(*this);
}

void Dataset::refresh() {
    checkActive();
    checkBrowseMode();
    Value key = keyField_ >= 0 && cur_ >= 0 ? value(keyField_) : Value();
    int oldRow = cur_;
    auto afterScrollHandler = afterScroll;
    // The reload reads the same statement again and keeps the definition.
    state_ = State::Inactive;
    fields_.clear();
    columns_.clear();
    try {
        loadRows();
    } catch (...) {
        state_ = State::Inactive;
        rows_.clear();
        cur_ = -1;
        emit stateChanged();
        emit rowsChanged();
        throw;
    }
    state_ = State::Browse;
    ++version_;
    rebuildRows();
    cur_ = rows_.empty() ? -1 : std::min(std::max(oldRow, 0), static_cast<int>(rows_.size()) - 1);
    if (!key.isNull()) {
        for (size_t r = 0; r < rows_.size(); ++r)
            if (columns_[static_cast<size_t>(fields_[static_cast<size_t>(keyField_)].column)].intAt(
                    rows_[r]) == key.toInteger()) {
                cur_ = static_cast<int>(r);
                break;
            }
    }
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    emit rowsChanged();
    emit recordChanged();
    if (afterScrollHandler) afterScrollHandler(*this);
}

// ---- rows ----------------------------------------------------------------

bool Dataset::rowPasses(std::uint32_t srow) const {
    if (deleted_[srow]) return false;
    if (master_) {
        for (int k = 0; k < detailFields_.size(); ++k) {
            int fi = fieldIndex(detailFields_[k]);
            if (fi < 0) return false;
            const Value& mv = static_cast<size_t>(k) < masterValues_.size()
                                  ? masterValues_[static_cast<size_t>(k)]
                                  : Value();
            if (mv.isNull()) return false;
            Value v = dataValue(srow, fields_[static_cast<size_t>(fi)]);
            if (v.isNull() || compareValues(v, mv) != 0) return false;
        }
    }
    if (filter_ && !filter_->matches(*this, srow)) return false;
    return true;
}

void Dataset::rebuildRows() {
    calcRow_ = -2;
    rows_.clear();
    const std::size_t total = deleted_.size();
    rows_.reserve(total);
    if (!master_ && !filter_) {
        for (std::uint32_t r = 0; r < total; ++r)
            if (!deleted_[r]) rows_.push_back(r);
    } else {
        for (std::uint32_t r = 0; r < total; ++r)
            if (rowPasses(r)) rows_.push_back(r);
    }
    sortRows();
}

std::function<bool(std::uint32_t, std::uint32_t)> Dataset::rowOrder(
    const QString& sortFields) const {
    struct Key {
        const ColumnStore* col;
        ColumnStore::Repr repr;
        int field;
        bool desc;
        bool data;
    };
    std::vector<Key> keys;
    for (const QString& part : splitFields(sortFields)) {
        QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int fi = findFieldOrThrow(words.value(0));
        bool desc =
            words.size() > 1 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        const FieldDef& f = fields_[static_cast<size_t>(fi)];
        bool data = f.kind == FieldDef::Kind::Data;
        keys.push_back({data ? &columns_[static_cast<size_t>(f.column)] : nullptr,
                        ColumnStore::reprOf(f.type), fi, desc, data});
    }
    return [this, keys](std::uint32_t a, std::uint32_t b) {
        for (const Key& k : keys) {
            int c = 0;
            if (k.data) {
                bool na = k.col->isNull(a), nb = k.col->isNull(b);
                if (na || nb) {
                    c = na == nb ? 0 : (na ? -1 : 1);
                } else {
                    switch (k.repr) {
                        case ColumnStore::Repr::Int32:
                        case ColumnStore::Repr::Int64: {
                            auto x = k.col->intAt(a), y = k.col->intAt(b);
                            c = x < y ? -1 : (x > y ? 1 : 0);
                            break;
                        }
                        case ColumnStore::Repr::Real: {
                            double x = k.col->realAt(a), y = k.col->realAt(b);
                            c = x < y ? -1 : (x > y ? 1 : 0);
                            break;
                        }
                        case ColumnStore::Repr::Text:
                            c = compareText(k.col->textAt(a), k.col->textAt(b));
                            break;
                    }
                }
            } else {
                c = compareValues(storageValue(a, k.field), storageValue(b, k.field));
            }
            if (c != 0) return k.desc ? c > 0 : c < 0;
        }
        return a < b;
    };
}

void Dataset::sortRows() {
    if (sort_.trimmed().isEmpty()) return;
    auto less = rowOrder(sort_);
    std::sort(rows_.begin(), rows_.end(), byReference(less));
}

void Dataset::placeSorted(int row) {
    // A posted row moves to its place in the sort order; the cursor follows it.
    if (sort_.trimmed().isEmpty() || row < 0) return;
    std::uint32_t srow = rows_[static_cast<size_t>(row)];
    rows_.erase(rows_.begin() + row);
    auto less = rowOrder(sort_);
    auto it = std::upper_bound(rows_.begin(), rows_.end(), srow, byReference(less));
    cur_ = static_cast<int>(it - rows_.begin());
    rows_.insert(it, srow);
}

std::vector<Value> Dataset::currentMasterValues() const {
    std::vector<Value> values;
    for (const QString& m : masterFields_) {
        int mi = master_->isActive() ? master_->fieldIndex(m) : -1;
        bool hasRow =
            master_->isActive() && (!master_->isEmpty() || master_->state() == State::Insert);
        values.push_back(mi >= 0 && hasRow ? master_->value(mi) : Value());
    }
    return values;
}

void Dataset::readMasterRows() {
    std::vector<FieldDef> fields = fields_;
    try {
        fields_.clear();
        columns_.clear();
        loadRows();
    } catch (...) {
        fields_ = std::move(fields);
        columns_.clear();
        for (const FieldDef& f : fields_)
            if (f.kind == FieldDef::Kind::Data) columns_.emplace_back(ColumnStore::reprOf(f.type));
        deleted_.clear();
        masterValues_.clear();
        ++version_;
        showFromFirstRow();
        throw;
    }
    ++version_;
}

void Dataset::afterMasterChanged() {
    if (!isActive() || !master_) return;
    std::vector<Value> values = currentMasterValues();
    bool same = values.size() == masterValues_.size();
    for (size_t i = 0; same && i < values.size(); ++i)
        same = values[i].isNull() == masterValues_[i].isNull() &&
               (values[i].isNull() || compareValues(values[i], masterValues_[i]) == 0);
    if (same) return;
    // The master posts its details before it moves; a detail still in
    // edit here belongs to a master row that is being dropped.
    if (isEditing()) cancel();
    masterValues_ = values;
    if (readsMasterRowsOnly()) readMasterRows();
    showFromFirstRow();
}

void Dataset::showFromFirstRow() {
    rebuildRows();
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit rowsChanged();
    emit recordChanged();
    if (afterScroll) afterScroll(*this);
}

int Dataset::recordCount() const {
    if (!isActive()) return 0;
    int n = static_cast<int>(rows_.size());
    if (insertRow_ >= 0) --n;
    return n;
}

std::size_t Dataset::bytesHeld() const {
    std::size_t total = rows_.capacity() * sizeof(std::uint32_t) + deleted_.capacity();
    for (const auto& c : columns_) total += c.bytesHeld();
    return total;
}

}  // namespace morven
