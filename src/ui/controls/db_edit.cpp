#include "db_edit.h"

#include <QRegularExpressionValidator>
#include <algorithm>

#include "data_error.h"
#include "field.h"
#include "field_link.h"
#include "field_text.h"
#include "typed_text.h"

namespace morven {

namespace {

constexpr int kNoLimit = 32767;  // QLineEdit's own default

// Characters a value of the type can be typed with; a text takes any but
// control characters.
QValidator* validatorFor(FieldType type, QObject* parent) {
    QString pattern;
    switch (type) {
        case FieldType::Text:
        case FieldType::Memo:
            return new OneLineTextValidator(parent);
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
        case FieldType::Real:
        case FieldType::Money:
            pattern = QStringLiteral("[-+0-9.,R$ ]*");
            break;
        case FieldType::DateTime:
            pattern = QStringLiteral("[0-9/: ]*");
            break;
        default:
            return nullptr;
    }
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

}  // namespace

DBEdit::DBEdit(QWidget* parent) : CheckedLineEdit(parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
    connect(link_, &FieldLink::stateChanged, this, &DBEdit::updateAccess);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onEdited);
    updateAccess();
}

void DBEdit::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* DBEdit::dataSource() const {
    return link_->dataSource();
}
void DBEdit::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString DBEdit::dataField() const {
    return link_->dataField();
}
void DBEdit::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool DBEdit::autoEdit() const {
    return link_->autoEdit();
}
void DBEdit::setReadOnly(bool on) {
    link_->setReadOnly(on);
}

void DBEdit::setMaxLength(int length) {
    maxLength_ = length;
    updateAccess();
}

void DBEdit::updateAccess() {
    const FieldDef* def = link_->fieldDef();
    bool bound = link_->isBound();
    QLineEdit::setReadOnly(bound ? !link_->acceptsInput() : link_->isReadOnly());
    int limit = maxLength_ > 0 ? maxLength_ : kNoLimit;
    if (def && (def->type == FieldType::Text || def->kind == FieldDef::Kind::Lookup) &&
        def->size > 0)
        limit = std::min(limit, def->size);
    // Setting the limit puts the text again and the cursor at its end: only
    // a new limit is set, so that typing that starts an edit keeps its place.
    if (limit != QLineEdit::maxLength()) QLineEdit::setMaxLength(limit);
    int type = def ? static_cast<int>(def->type) : -1;
    if (type != validatorType_) {
        validatorType_ = type;
        QValidator* old = const_cast<QValidator*>(validator());
        setValidator(def ? validatorFor(def->type, this) : nullptr);
        delete old;
    }
    if (def) setAlignment(def->alignment | Qt::AlignVCenter);
}

void DBEdit::load() {
    error_.clear();
    link_->keepEntryValue();
    const FieldDef* def = link_->fieldDef();
    if (!def || !link_->hasRow()) {
        setText({});
    } else {
        Value v = link_->value();
        bool editing = hasFocus() && link_->acceptsInput();
        setText(editing ? editText(*def, v) : formatFieldValue(*def, v));
    }
    setModified(false);
}

void DBEdit::onEdited(const QString& text) {
    if (!link_->isBound()) return;
    const FieldDef* def = link_->fieldDef();
    if (!def || !link_->edit()) {
        load();
        return;
    }
    try {
        error_ = link_->tryWrite(valueFromText(*def, text));
    } catch (const DataError& e) {
        error_ = e.fullText();
    }
    if (!error_.isEmpty()) link_->restoreEntryValue();
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    updateAccess();  // field options change without a signal
    // The edit text replaces the display text before the box selects it.
    if (link_->isBound() && error_.isEmpty() && !isModified()) {
        const FieldDef* def = link_->fieldDef();
        if (def && link_->hasRow() && link_->acceptsInput())
            setText(editText(*def, link_->value()));
    }
    CheckedLineEdit::focusInEvent(event);
}

void DBEdit::inputAccepted() {
    if (link_->isBound()) load();
}

}  // namespace morven
