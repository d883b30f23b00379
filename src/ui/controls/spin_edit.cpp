#include "spin_edit.h"

#include "data_error.h"
#include "field_link.h"

namespace morven {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent), link_(new FieldLink(this)) {
    setRange(0, 1000000);
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
    connect(link_, &FieldLink::stateChanged, this, &SpinEdit::updateAccess);
    connect(this, &QSpinBox::valueChanged, this, &SpinEdit::onChanged);
}

void SpinEdit::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* SpinEdit::dataSource() const {
    return link_->dataSource();
}
void SpinEdit::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString SpinEdit::dataField() const {
    return link_->dataField();
}
void SpinEdit::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool SpinEdit::autoEdit() const {
    return link_->autoEdit();
}
void SpinEdit::setReadOnly(bool on) {
    link_->setReadOnly(on);
}

void SpinEdit::updateAccess() {
    QAbstractSpinBox::setReadOnly(link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly());
}

void SpinEdit::load() {
    if (!link_->isBound()) return;
    int v = minimum();
    Value field = link_->hasRow() ? link_->value() : Value();
    if (!field.isNull()) {
        try {
            v = static_cast<int>(field.toInteger());
        } catch (const DataError&) {
        }
    }
    loading_ = true;
    setValue(v);
    loading_ = false;
}

void SpinEdit::onChanged(int value) {
    if (loading_ || !link_->isBound() || !link_->fieldDef()) return;
    // A change by code on a browsing row is only shown.
    if (!link_->isEditing() && userChange_ == 0) return;
    if (!link_->edit() || !link_->write(Value::integer(value))) load();
}

}  // namespace morven

namespace morven {

void SpinEdit::stepBy(int steps) {
    ++userChange_;
    QSpinBox::stepBy(steps);
    --userChange_;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    ++userChange_;
    QSpinBox::keyPressEvent(event);
    --userChange_;
}

}  // namespace morven
