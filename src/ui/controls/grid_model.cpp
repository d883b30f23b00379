#include "grid_model.h"

#include <QWidget>
#include <exception>

#include "data_error.h"
#include "dialogs.h"
#include "field.h"
#include "field_text.h"
#include "typed_text.h"

namespace morven {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

Dataset* GridModel::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void GridModel::setDataSource(DataSource* source) {
    for (const auto& l : links_) disconnect(l);
    links_.clear();
    source_ = source;
    if (source) {
        links_ << connect(source, &DataSource::rowsChanged, this, &GridModel::reset);
        links_ << connect(source, &DataSource::stateChanged, this, &GridModel::checkRows);
        links_ << connect(source, &DataSource::dataChanged, this, [this](int field) {
            refreshCurrentRow();
            if (field < 0) emit currentRowChanged(currentRow());
        });
        links_ << connect(source, &QObject::destroyed, this, &GridModel::reset);
    }
    reset();
}

int GridModel::visibleRows() const {
    Dataset* ds = dataset();
    if (!ds || !ds->isActive()) return 0;
    // recordCount() leaves out a row being inserted; the grid shows it.
    return ds->recordCount() + (ds->state() == Dataset::State::Insert ? 1 : 0);
}

int GridModel::currentRow() const {
    Dataset* ds = dataset();
    if (!ds || !ds->isActive() || rows_ == 0) return -1;
    int row = ds->recNo() - 1;
    return row < rows_ ? row : -1;
}

void GridModel::rebuildColumns() {
    shown_.clear();
    fieldIndexes_.clear();
    Dataset* ds = dataset();
    bool active = ds && ds->isActive();
    if (!added_.empty()) {
        shown_ = added_;
    } else if (active) {
        for (const QString& name : ds->fieldNames()) {
            GridColumn column;
            column.field = name;
            shown_.push_back(column);
        }
    }
    for (const GridColumn& c : shown_)
        fieldIndexes_.push_back(active ? ds->fieldIndex(c.field) : -1);
}

void GridModel::reset() {
    beginResetModel();
    rebuildColumns();
    rows_ = visibleRows();
    endResetModel();
    emit currentRowChanged(currentRow());
}

void GridModel::checkRows() {
    // A cancelled insert reports its rows before it leaves the insert state.
    if (visibleRows() != rows_)
        reset();
    else
        refreshCurrentRow();
}

void GridModel::refreshCurrentRow() {
    int row = currentRow();
    if (row < 0 || shown_.empty()) return;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(shown_.size()) - 1));
}

int GridModel::addColumn(const GridColumn& column) {
    beginResetModel();
    added_.push_back(column);
    rebuildColumns();
    rows_ = visibleRows();
    endResetModel();
    return static_cast<int>(added_.size()) - 1;
}

void GridModel::clearColumns() {
    beginResetModel();
    added_.clear();
    rebuildColumns();
    rows_ = visibleRows();
    endResetModel();
}

void GridModel::setColumnTextColor(int column, const QColor& color) {
    if (column < 0 || column >= static_cast<int>(shown_.size())) return;
    shown_[static_cast<size_t>(column)].textColor = color;
    if (column < static_cast<int>(added_.size()))
        added_[static_cast<size_t>(column)].textColor = color;
    if (rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::ForegroundRole});
}

void GridModel::setColumnBackground(int column, const QColor& color) {
    if (column < 0 || column >= static_cast<int>(shown_.size())) return;
    shown_[static_cast<size_t>(column)].background = color;
    if (column < static_cast<int>(added_.size()))
        added_[static_cast<size_t>(column)].background = color;
    if (rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::BackgroundRole});
}

void GridModel::setColumnReadOnly(int column, bool readOnly) {
    if (column < 0 || column >= static_cast<int>(shown_.size())) return;
    shown_[static_cast<size_t>(column)].readOnly = readOnly;
    if (column < static_cast<int>(added_.size()))
        added_[static_cast<size_t>(column)].readOnly = readOnly;
}

QString GridModel::fieldAt(int column) const {
    if (column < 0 || column >= static_cast<int>(shown_.size())) return {};
    return shown_[static_cast<size_t>(column)].field;
}

int GridModel::columnOfField(const QString& field) const {
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].field.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int GridModel::fieldIndexAt(int column) const {
    if (column < 0 || column >= static_cast<int>(fieldIndexes_.size())) return -1;
    int fi = fieldIndexes_[static_cast<size_t>(column)];
    // Fields change only with a reset; a source switched off reports none.
    Dataset* ds = dataset();
    return ds && fi < ds->fieldCount() ? fi : -1;
}

const FieldDef* GridModel::fieldDefAt(int column) const {
    int fi = fieldIndexAt(column);
    return fi >= 0 ? &dataset()->fieldDef(fi) : nullptr;
}

Value GridModel::valueAt(int row, int column) const {
    int fi = fieldIndexAt(column);
    if (fi < 0 || row < 0 || row >= rows_) return {};
    return dataset()->valueAt(row, fi);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount()) return {};
    const GridColumn& column = shown_[static_cast<size_t>(index.column())];
    int fi = fieldIndexAt(index.column());
    Dataset* ds = dataset();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            if (fi < 0 || !ds) return {};
            const FieldDef& def = ds->fieldDef(fi);
            try {
                Value v = ds->valueAt(index.row(), fi);
                return role == Qt::DisplayRole ? formatFieldValue(def, v) : editText(def, v);
            } catch (const std::exception&) {
                return {};
            }
        }
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = column.alignment;
            if (!a && fi >= 0 && ds) a = ds->fieldDef(fi).alignment;
            if (!(a & Qt::AlignHorizontal_Mask)) a |= Qt::AlignLeft;
            return static_cast<int>(a | Qt::AlignVCenter);
        }
        case Qt::ForegroundRole:
            return column.textColor.isValid() ? QVariant(column.textColor) : QVariant();
        case Qt::BackgroundRole:
            return column.background.isValid() ? QVariant(column.background) : QVariant();
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const GridColumn& column = shown_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        if (!column.title.isEmpty()) return column.title;
        int fi = fieldIndexAt(section);
        Dataset* ds = dataset();
        return fi >= 0 && ds ? ds->fieldDef(fi).label() : column.field;
    }
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool GridModel::editable(int column) const {
    int fi = fieldIndexAt(column);
    Dataset* ds = dataset();
    if (readOnly_ || fi < 0 || !ds || ds->isReadOnly()) return false;
    if (shown_[static_cast<size_t>(column)].readOnly) return false;
    const FieldDef& def = ds->fieldDef(fi);
    return def.kind == FieldDef::Kind::Data && !def.readOnly && def.type != FieldType::AutoInc;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (editable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_ ||
        !editable(index.column()))
        return false;
    Dataset* ds = dataset();
    int fi = fieldIndexAt(index.column());
    QString error;
    try {
        if (ds->recNo() - 1 != index.row()) ds->setRecNo(index.row() + 1);
        if (!ds->isEditing()) {
            if (!autoEdit_)
                throw DataError(QStringLiteral("O registro não está em edição: o campo '%1' não "
                                               "pode ser alterado.")
                                    .arg(ds->fieldDef(fi).label()));
            ds->edit();
        }
        const FieldDef& def = ds->fieldDef(fi);
        QString text = value.toString();
        dropControlCharacters(text, def.type == FieldType::Memo ? TextLines::Many : TextLines::One);
        Value typed = valueFromText(def, text);
        ds->setValue(fi, typed);
    } catch (const DataError& e) {
        error = e.fullText();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        Dialogs::instance().error(messageParent_, error);
        return false;
    }
    return true;
}

}  // namespace morven
