#include "db_memo.h"

#include <QTextCursor>

#include "field_link.h"
#include "typed_text.h"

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

void DBMemo::dropTypedControlCharacters() {
    const QString text = toPlainText();
    QString kept = text;
    if (!dropControlCharacters(kept, TextLines::Many)) return;
    // Removed in the document itself, so that the cursor stays where it was
    // and undoing the input undoes the removal with it.
    loading_ = true;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isKeptCharacter(text.at(i), TextLines::Many)) continue;
        cursor.setPosition(static_cast<int>(i));
        cursor.deleteChar();
    }
    cursor.endEditBlock();
    loading_ = false;
}

void DBMemo::onChanged() {
    if (loading_) return;
    dropTypedControlCharacters();
    if (!link_->isBound() || !link_->fieldDef()) return;
    if (!link_->edit() || !link_->write(Value::text(toPlainText()))) load();
}

}  // namespace morven
