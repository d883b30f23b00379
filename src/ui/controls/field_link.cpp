#include "field_link.h"

#include <QWidget>
#include <exception>

#include "data_error.h"
#include "dialogs.h"
#include "grid_model.h"

namespace morven {

namespace {

class WritingGuard {
  public:
    explicit WritingGuard(int& counter) : counter_(counter) { ++counter_; }
    ~WritingGuard() { --counter_; }
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;

  private:
    int& counter_;
};

}  // namespace

FieldLink::FieldLink(QWidget* control) : QObject(control), control_(control) {}

void FieldLink::setDataSource(DataSource* source) {
    if (source_ == source) return;
    source_ = source;
    connectSource();
    emit stateChanged();
    emit dataChanged();
}

void FieldLink::setDataField(const QString& name) {
    if (field_ == name) return;
    field_ = name;
    emit stateChanged();
    emit dataChanged();
}

void FieldLink::setAutoEdit(bool on) {
    if (autoEdit_ == on) return;
    autoEdit_ = on;
    emit stateChanged();
}

void FieldLink::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    emit stateChanged();
}

void FieldLink::connectSource() {
    for (const auto& l : links_) disconnect(l);
    links_.clear();
    if (!source_) return;
    links_ << connect(source_, &DataSource::dataChanged, this, [this](int field) {
        // Lookup and calculated fields follow other fields of the row.
        const FieldDef* def = fieldDef();
        if (field < 0 || field == fieldIndex() || (def && def->kind != FieldDef::Kind::Data))
            emit dataChanged();
    });
    links_ << connect(source_, &DataSource::stateChanged, this, &FieldLink::stateChanged);
    links_ << connect(source_, &DataSource::rowsChanged, this, &FieldLink::stateChanged);
    links_ << connect(source_, &QObject::destroyed, this, [this] {
        emit stateChanged();
        emit dataChanged();
    });
}

Dataset* FieldLink::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

int FieldLink::fieldIndex() const {
    Dataset* ds = dataset();
    if (!ds || !ds->isActive() || field_.isEmpty()) return -1;
    return ds->fieldIndex(field_);
}

const FieldDef* FieldLink::fieldDef() const {
    int fi = fieldIndex();
    return fi < 0 ? nullptr : &dataset()->fieldDef(fi);
}

Value FieldLink::value() const {
    int fi = fieldIndex();
    return fi < 0 ? Value() : dataset()->value(fi);
}

bool FieldLink::hasRow() const {
    Dataset* ds = dataset();
    return ds && ds->isActive() && (!ds->isEmpty() || ds->isEditing());
}

bool FieldLink::isEditing() const {
    Dataset* ds = dataset();
    return ds && ds->isEditing();
}

bool FieldLink::canModify() const {
    const FieldDef* def = fieldDef();
    if (!def || readOnly_) return false;
    if (def->readOnly || def->kind != FieldDef::Kind::Data || def->type == FieldType::AutoInc)
        return false;
    return !dataset()->isReadOnly();
}

bool FieldLink::acceptsInput() const {
    if (!canModify()) return false;
    Dataset* ds = dataset();
    return ds->isEditing() || (autoEdit_ && ds->state() == Dataset::State::Browse);
}

void FieldLink::showError(const QString& text) const {
    Dialogs::instance().error(control_, text);
}

bool FieldLink::edit() {
    Dataset* ds = dataset();
    if (!ds || fieldIndex() < 0) return false;
    if (ds->isEditing()) return true;
    if (!autoEdit_ || !canModify()) return false;
    try {
        WritingGuard guard(writing_);
        ds->edit();
    } catch (const DataError& e) {
        showError(e.fullText());
        return false;
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
        return false;
    }
    return ds->isEditing();
}

QString FieldLink::tryWrite(const Value& value) {
    int fi = fieldIndex();
    if (fi < 0 || !canModify())
        return QStringLiteral("O campo '%1' não pode ser alterado.").arg(field_);
    Dataset* ds = dataset();
    try {
        WritingGuard guard(writing_);
        if (!ds->isEditing()) {
            if (!autoEdit_)
                return QStringLiteral(
                           "O registro não está em edição: o campo '%1' não pode ser "
                           "alterado.")
                    .arg(ds->fieldDef(fi).label());
            ds->edit();
        }
        ds->setValue(fi, value);
    } catch (const DataError& e) {
        return e.fullText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

bool FieldLink::write(const Value& value) {
    QString error = tryWrite(value);
    if (error.isEmpty()) return true;
    showError(error);
    return false;
}

void FieldLink::restoreEntryValue() {
    if (!isEditing() || fieldIndex() < 0) return;
    Value current = value();
    bool same = current.isNull() == entry_.isNull() && (current.isNull() || current.sameAs(entry_));
    if (!same) tryWrite(entry_);
}

void setAutoEdit(QObject* root, DataSource* source, bool on) {
    if (!root) return;
    for (FieldLink* link : root->findChildren<FieldLink*>())
        if (link->dataSource() == source) link->setAutoEdit(on);
    for (GridModel* model : root->findChildren<GridModel*>())
        if (model->dataSource() == source) model->setAutoEdit(on);
}

}  // namespace morven
