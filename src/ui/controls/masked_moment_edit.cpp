#include "masked_moment_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "dates.h"
#include "field_link.h"
#include "field_text.h"

namespace morven {

namespace {

bool sameMoment(const QDateTime& a, const QDateTime& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

bool isSeparator(QChar c) {
    static const QString kSeparators = QStringLiteral("/:-. ");
    return kSeparators.contains(c);
}

}  // namespace

MaskedMomentEdit::MaskedMomentEdit(bool withTime, QWidget* parent)
    : CheckedLineEdit(parent),
      link_(new FieldLink(this)),
      withTime_(withTime),
      mask_(withTime ? QStringLiteral("99/99/9999 99:99") : QStringLiteral("99/99/9999")) {
    setInputMask(mask_ + QStringLiteral(";_"));
    givenText_ = text();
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

QDateTime MaskedMomentEdit::typedMoment() const {
    if (isEmpty()) return {};
    auto m = parseMoment(text());
    if (!m) return {};
    // A date box keeps to dates; a moment box always has hours and minutes.
    if (!withTime_ && text().trimmed().size() != 10) return {};
    return *m;
}

QDateTime MaskedMomentEdit::moment() const {
    if (text() == givenText_) return given_;
    const QDateTime m = typedMoment();
    return m.isValid() && Dates::inRange(m.date()) ? m : QDateTime();
}

QString MaskedMomentEdit::inputError() const {
    if (!writeError_.isEmpty()) return writeError_;
    if (isEmpty() || text() == givenText_) return {};
    const QDateTime m = typedMoment();
    if (!m.isValid()) return QStringLiteral("Data inválida: %1").arg(invalidText());
    if (!Dates::inRange(m.date())) return Dates::outOfRangeText();
    return {};
}

void MaskedMomentEdit::display(const QDateTime& moment) {
    shown_ = moment;
    given_ = moment;
    QString shown;
    if (moment.isValid()) {
        shown = Dates::dateText(moment.date());
        if (withTime_) shown += moment.time().toString(QStringLiteral(" HH:mm"));
    }
    setText(shown);
    setModified(false);
    givenText_ = text();
}

void MaskedMomentEdit::focusInEvent(QFocusEvent* event) {
    CheckedLineEdit::focusInEvent(event);
    // Coming back from a message box or a calendar keeps the cursor.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isReadOnly())
        selectAll();
}

void MaskedMomentEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && !isReadOnly()) {
        if (typed.at(0).isDigit()) {
            startAtFirstBlank();
        } else if (isSeparator(typed.at(0))) {
            endPart();
            event->accept();
            return;
        }
    }
    CheckedLineEdit::keyPressEvent(event);
}

int MaskedMomentEdit::firstBlank() const {
    const QString shown = displayText();
    for (int i = 0; i < mask_.size() && i < shown.size(); ++i)
        if (mask_.at(i) == QLatin1Char('9') && !shown.at(i).isDigit()) return i;
    return -1;
}

void MaskedMomentEdit::startAtFirstBlank() {
    if (hasSelectedText()) return;  // typing replaces the selection
    const int blank = firstBlank();
    if (blank >= 0 && cursorPosition() > blank) setCursorPosition(blank);
}

void MaskedMomentEdit::endPart() {
    int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    const int blank = firstBlank();
    if (blank >= 0 && pos > blank) pos = blank;
    const auto digitPlace = [this](int i) { return mask_.at(i) == QLatin1Char('9'); };
    int start = pos;
    while (start > 0 && digitPlace(start - 1)) --start;
    int end = pos;
    while (end < mask_.size() && digitPlace(end)) ++end;
    // Nothing typed in this part yet, or no part after it: nothing to end.
    if (pos == start || end >= mask_.size()) return;
    const QString shown = displayText();
    bool restEmpty = true;
    for (int i = pos; i < end; ++i) restEmpty = restEmpty && !shown.at(i).isDigit();
    const int width = end - start;
    if (width == 2 && pos - start == 1 && restEmpty) {
        // "2/" is the 2nd: the digit is the part's last one.
        setSelection(start, width);
        insert(QLatin1Char('0') + shown.mid(start, 1));
    }
    setCursorPosition(end + 1);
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
