#include "db_lookup_combo_box.h"

#include <QKeyEvent>
#include <QListView>
#include <QWheelEvent>

#include "data_error.h"
#include "field_link.h"
#include "lookup_list_model.h"

namespace morven {

namespace {

bool sameKey(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    try {
        return compareValues(a, b) == 0;
    } catch (const DataError&) {
        return false;
    }
}

}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this)), model_(new LookupListModel(this)) {
    setModel(model_);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) loadFromField();
    });
    connect(model_, &LookupListModel::reloaded, this, &DBLookupComboBox::showKey);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
    showKey();
}

void DBLookupComboBox::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* DBLookupComboBox::dataSource() const {
    return link_->dataSource();
}
void DBLookupComboBox::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString DBLookupComboBox::dataField() const {
    return link_->dataField();
}
void DBLookupComboBox::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool DBLookupComboBox::autoEdit() const {
    return link_->autoEdit();
}
void DBLookupComboBox::setReadOnly(bool on) {
    link_->setReadOnly(on);
}
bool DBLookupComboBox::isReadOnly() const {
    return link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly();
}

void DBLookupComboBox::setListSource(DataSource* source) {
    model_->setListSource(source);
}
DataSource* DBLookupComboBox::listSource() const {
    return model_->listSource();
}
void DBLookupComboBox::setKeyField(const QString& field) {
    model_->setKeyField(field);
}
QString DBLookupComboBox::keyField() const {
    return model_->keyField();
}
void DBLookupComboBox::setListField(const QString& field) {
    model_->setListField(field);
}
QString DBLookupComboBox::listField() const {
    return model_->listField();
}

void DBLookupComboBox::loadFromField() {
    if (!link_->isBound()) return;
    Value key = link_->hasRow() ? link_->value() : Value();
    bool changed = !sameKey(key, key_);
    key_ = key;
    showKey();
    if (changed) emit keyValueChanged();
}

void DBLookupComboBox::showKey() {
    if (showing_) return;
    showing_ = true;
    int row = model_->rowOfKey(key_);
    int extra = row >= 0 ? model_->setExtraKey({}) : model_->setExtraKey(key_);
    if (extra >= 0) {
        row = extra;
        if (auto* list = qobject_cast<QListView*>(view())) list->setRowHidden(extra, true);
    }
    setCurrentIndex(row);
    showing_ = false;
}

void DBLookupComboBox::choose(const Value& key, bool notify) {
    bool changed = !sameKey(key, key_);
    key_ = key;
    showKey();
    if (changed || notify) emit keyValueChanged();
}

void DBLookupComboBox::setKeyValue(const Value& key) {
    if (link_->isBound() && link_->isEditing() && link_->fieldDef()) {
        if (!link_->write(key)) return;
    }
    choose(key, false);
}

void DBLookupComboBox::clear() {
    setKeyValue(Value());
}

void DBLookupComboBox::onActivated(int row) {
    if (row < 0 || row >= model_->listCount()) {
        showKey();
        return;
    }
    Value key = model_->keyAt(row);
    if (link_->isBound()) {
        if (!link_->fieldDef() || !link_->edit() || !link_->write(key)) {
            loadFromField();
            showKey();
            return;
        }
    } else if (link_->isReadOnly()) {
        showKey();
        return;
    }
    bool changed = !sameKey(key, key_);
    key_ = key;
    showKey();
    positionList(key);
    if (changed) emit keyValueChanged();
    emit picked();
}

void DBLookupComboBox::positionList(const Value& key) {
    DataSource* source = model_->listSource();
    Dataset* list = source ? source->dataset() : nullptr;
    if (!list || !list->isActive() || key.isNull() || model_->keyField().isEmpty()) return;
    try {
        list->locate(model_->keyField(), key);
    } catch (const DataError& e) {
        link_->showError(e.fullText());
    }
}

void DBLookupComboBox::showPopup() {
    if (isReadOnly()) return;
    QComboBox::showPopup();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        switch (event->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                break;
            default:
                event->ignore();
                return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace morven
