#include "lookup_list_model.h"

#include "data_error.h"
#include "field.h"

namespace morven {

LookupListModel::LookupListModel(QObject* parent) : QAbstractListModel(parent) {}

Dataset* LookupListModel::dataset() const {
    Dataset* ds = source_ ? source_->dataset() : nullptr;
    // Fields change only with a reload; a source switched off reports none.
    return ds && keyIndex_ < ds->fieldCount() && listIndex_ < ds->fieldCount() ? ds : nullptr;
}

void LookupListModel::setListSource(DataSource* source) {
    for (const auto& l : links_) disconnect(l);
    links_.clear();
    source_ = source;
    if (source) {
        links_ << connect(source, &DataSource::rowsChanged, this, &LookupListModel::reload);
        links_ << connect(source, &DataSource::stateChanged, this, &LookupListModel::checkCount);
        links_ << connect(source, &DataSource::dataChanged, this, [this] {
            if (count_ > 0) emit dataChanged(index(0), index(count_ - 1), {Qt::DisplayRole});
        });
        links_ << connect(source, &QObject::destroyed, this, &LookupListModel::reload);
    }
    reload();
}

void LookupListModel::setKeyField(const QString& field) {
    keyField_ = field;
    reload();
}

void LookupListModel::setListField(const QString& field) {
    listField_ = field;
    reload();
}

int LookupListModel::visibleRows() const {
    Dataset* ds = dataset();
    if (!ds || !ds->isActive() || keyIndex_ < 0 || listIndex_ < 0) return 0;
    // A row being inserted into the list is one of its visible rows.
    return ds->recordCount() + (ds->state() == Dataset::State::Insert ? 1 : 0);
}

void LookupListModel::reload() {
    beginResetModel();
    Dataset* ds = source_ ? source_->dataset() : nullptr;
    bool active = ds && ds->isActive();
    keyIndex_ = active ? ds->fieldIndex(keyField_) : -1;
    listIndex_ = active ? ds->fieldIndex(listField_) : -1;
    count_ = visibleRows();
    extra_.reset();
    endResetModel();
    emit reloaded();
}

void LookupListModel::checkCount() {
    if (visibleRows() != count_) reload();
}

Value LookupListModel::keyAt(int row) const {
    Dataset* ds = dataset();
    if (row >= 0 && row < count_) return ds ? ds->valueAt(row, keyIndex_) : Value();
    if (row == count_ && extra_) return extra_->key;
    return {};
}

QString LookupListModel::textAt(int row) const {
    if (row >= 0 && row < count_) {
        Dataset* ds = dataset();
        if (!ds) return {};
        return formatFieldValue(ds->fieldDef(listIndex_), ds->valueAt(row, listIndex_));
    }
    if (row == count_ && extra_) return extra_->text;
    return {};
}

int LookupListModel::rowOfKey(const Value& key) const {
    Dataset* ds = dataset();
    if (key.isNull() || count_ == 0 || !ds) return -1;
    for (int r = 0; r < count_; ++r) {
        Value v = ds->valueAt(r, keyIndex_);
        try {
            if (!v.isNull() && compareValues(v, key) == 0) return r;
        } catch (const DataError&) {
        }
    }
    return -1;
}

std::optional<QString> LookupListModel::textOfKey(const Value& key) const {
    Dataset* ds = dataset();
    if (!ds || keyIndex_ < 0 || listIndex_ < 0 || key.isNull()) return std::nullopt;
    long found = ds->findStorageRow(keyIndex_, key);
    if (found < 0) return std::nullopt;
    return formatFieldValue(ds->fieldDef(listIndex_),
                            ds->storageValue(static_cast<std::size_t>(found), listIndex_));
}

int LookupListModel::setExtraKey(const Value& key) {
    std::optional<QString> text = key.isNull() ? std::nullopt : textOfKey(key);
    if (!text) {
        if (extra_) {
            beginRemoveRows({}, count_, count_);
            extra_.reset();
            endRemoveRows();
        }
        return -1;
    }
    if (extra_) {
        extra_ = Extra{key, *text};
        emit dataChanged(index(count_), index(count_));
    } else {
        beginInsertRows({}, count_, count_);
        extra_ = Extra{key, *text};
        endInsertRows();
    }
    return count_;
}

int LookupListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_ + (extra_ ? 1 : 0);
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return textAt(index.row());
        case kKeyRole:
            return keyAt(index.row()).toVariant();
        default:
            return {};
    }
}

Qt::ItemFlags LookupListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.row() >= count_) return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace morven
