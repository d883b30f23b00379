#include "masked_moment_edit.h"

#include "dates.h"
#include "field_link.h"
#include "field_text.h"

namespace morven {

namespace {

bool sameMoment(const QDateTime& a, const QDateTime& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

}  // namespace

MaskedMomentEdit::MaskedMomentEdit(bool withTime, QWidget* parent)
    : CheckedLineEdit(parent), link_(new FieldLink(this)), withTime_(withTime) {
    setInputMask(withTime ? QStringLiteral("99/99/9999 99:99;_") : QStringLiteral("99/99/9999;_"));
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
    connect(link_, &FieldLink::stateChanged, this, &MaskedMomentEdit::updateAccess);
    connect(this, &QLineEdit::textEdited, this, &MaskedMomentEdit::textTyped);
    updateAccess();
}

void MaskedMomentEdit::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* MaskedMomentEdit::dataSource() const {
    return link_->dataSource();
}
void MaskedMomentEdit::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString MaskedMomentEdit::dataField() const {
    return link_->dataField();
}
void MaskedMomentEdit::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool MaskedMomentEdit::autoEdit() const {
    return link_->autoEdit();
}
void MaskedMomentEdit::setReadOnly(bool on) {
    link_->setReadOnly(on);
}

void MaskedMomentEdit::updateAccess() {
    QLineEdit::setReadOnly(link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly());
}

bool MaskedMomentEdit::isEmpty() const {
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

QString MaskedMomentEdit::invalidText() const {
    return displayText();
}

QDateTime MaskedMomentEdit::moment() const {
    if (isEmpty()) return {};
    auto m = parseMoment(text());
    if (!m) return {};
    // A date box keeps to dates; a moment box always has hours and minutes.
    if (!withTime_ && text().trimmed().size() != 10) return {};
    return *m;
}

QString MaskedMomentEdit::inputError() const {
    if (!writeError_.isEmpty()) return writeError_;
    if (isEmpty() || moment().isValid()) return {};
    return QStringLiteral("Data inválida: %1").arg(invalidText());
}

void MaskedMomentEdit::display(const QDateTime& moment) {
    shown_ = moment;
    QString format = withTime_ ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy");
    setText(moment.isValid() ? moment.toString(format) : QString());
    setModified(false);
}

void MaskedMomentEdit::load() {
    writeError_.clear();
    link_->keepEntryValue();
    QDateTime m;
    if (link_->hasRow()) {
        Value v = link_->value();
        if (!v.isNull()) m = v.toDateTime();
        if (!withTime_ && m.isValid()) m = Dates::make(m.date());
    }
    bool changed = !sameMoment(m, shown_);
    display(m);
    if (changed) emit momentChanged();
}

void MaskedMomentEdit::setMoment(const QDateTime& input) {
    QDateTime m = input.isValid()
                      ? Dates::make(input.date(), withTime_ ? input.time() : QTime(0, 0))
                      : QDateTime();
    if (link_->isBound() && link_->isEditing() && link_->fieldDef()) {
        if (!link_->write(m.isValid() ? Value::dateTime(m) : Value())) return;
    }
    writeError_.clear();
    bool changed = !sameMoment(m, shown_);
    display(m);
    if (changed) emit momentChanged();
}

void MaskedMomentEdit::textTyped() {
    writeError_.clear();
    bool empty = isEmpty();
    QDateTime m = moment();
    if (link_->isBound()) {
        if (!link_->fieldDef() || !link_->edit()) {
            load();
            return;
        }
        if (!empty && !m.isValid()) {  // refused when the box is left
            link_->restoreEntryValue();
            return;
        }
        writeError_ = link_->tryWrite(empty ? Value() : Value::dateTime(m));
        if (!writeError_.isEmpty()) {
            link_->restoreEntryValue();
            return;
        }
    } else if (!empty && !m.isValid()) {
        return;
    }
    if (!sameMoment(m, shown_)) {
        shown_ = m;
        emit momentChanged();
    }
}

void MaskedMomentEdit::inputAccepted() {
    if (link_->isBound()) load();
}

}  // namespace morven
