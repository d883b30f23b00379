#include "db_check_box.h"

#include "field_link.h"

namespace morven {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
}

void DBCheckBox::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* DBCheckBox::dataSource() const {
    return link_->dataSource();
}
void DBCheckBox::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString DBCheckBox::dataField() const {
    return link_->dataField();
}
void DBCheckBox::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool DBCheckBox::autoEdit() const {
    return link_->autoEdit();
}
void DBCheckBox::setReadOnly(bool on) {
    link_->setReadOnly(on);
}
bool DBCheckBox::isReadOnly() const {
    return link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly();
}

void DBCheckBox::load() {
    bool on = false;
    if (link_->hasRow()) {
        Value v = link_->value();
        on = !v.isNull() && v.toBoolean();
    }
    setChecked(on);
}

void DBCheckBox::nextCheckState() {
    if (!link_->isBound()) {
        if (!link_->isReadOnly()) QCheckBox::nextCheckState();
        return;
    }
    if (!link_->acceptsInput()) return;
    bool next = !isChecked();
    if (link_->edit() && link_->write(Value::boolean(next))) setChecked(next);
}

}  // namespace morven
