#include "db_memo.h"

#include "field_link.h"

namespace morven {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
    connect(link_, &FieldLink::stateChanged, this, &DBMemo::updateAccess);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onChanged);
    updateAccess();
}

void DBMemo::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* DBMemo::dataSource() const {
    return link_->dataSource();
}
void DBMemo::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString DBMemo::dataField() const {
    return link_->dataField();
}
void DBMemo::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool DBMemo::autoEdit() const {
    return link_->autoEdit();
}
void DBMemo::setReadOnly(bool on) {
    link_->setReadOnly(on);
}

void DBMemo::updateAccess() {
    QPlainTextEdit::setReadOnly(link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly());
}

void DBMemo::load() {
    QString text = link_->hasRow() ? link_->value().toText() : QString();
    if (text == toPlainText()) return;
    loading_ = true;
    setPlainText(text);
    loading_ = false;
}

void DBMemo::onChanged() {
    if (loading_ || !link_->isBound() || !link_->fieldDef()) return;
    if (!link_->edit() || !link_->write(Value::text(toPlainText()))) load();
}

}  // namespace morven
