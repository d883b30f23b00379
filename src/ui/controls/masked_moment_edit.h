#pragma once

#include <QDateTime>

#include "checked_line_edit.h"

namespace morven {

class DataSource;
class FieldLink;

// A date box, or a date-and-time box, typed through an input mask
// ("__/__/____" or "__/__/____ __:__"); the base of DBDateEdit and
// DBMaskedDateTimeEdit. It can be empty.
//
// Typing: entering the box selects what it holds, so that typing replaces
// it; a digit typed with the cursor past the first empty place of the mask
// (after a click, or after the box was emptied) goes to that place. A "/",
// ":" or space ends the part being typed: a single digit of a day, month,
// hour or minute is read with a leading zero ("2/3/2024 9:05").
//
// Bound to a date-time field, it writes the moment as soon as the mask holds
// a complete valid one, and null when the mask is emptied (auto-edit as
// DBEdit). A partial or impossible moment (31/02/2024, 99/99/9999, 25:00)
// writes nothing and is refused when the box is left: "Data inválida: ...",
// the focus staying here; so is a date typed outside Dates::inRange, with
// Dates::outOfRangeText(). What the box was given (a stored date outside
// that range included) is kept as long as it is not retyped. Unbound, it
// just holds a moment.
class MaskedMomentEdit : public CheckedLineEdit {
    Q_OBJECT

  public:
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);  // the control's own setting
    FieldLink* link() const { return link_; }

    // True when nothing is typed in the mask.
    bool isEmpty() const;
    // The moment typed; invalid when empty or not valid.
    QDateTime moment() const;
    // Shows a moment (an invalid one empties the box); bound, it is also
    // written while the row is being edited.
    void setMoment(const QDateTime& moment);
    void clear() { setMoment({}); }

    QString inputError() const override;

  signals:
    void momentChanged();  // a new valid moment, or empty, was typed or set

  protected:
    MaskedMomentEdit(bool withTime, QWidget* parent);
    void inputAccepted() override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QString invalidText() const;
    // The user changed the text (typed, pasted or picked in a calendar).
    void textTyped();

  private:
    void load();
    void updateAccess();
    void display(const QDateTime& moment);
    // The moment the text spells, in range or not; invalid when none.
    QDateTime typedMoment() const;
    // The first place of the mask without a digit; -1 when it is full.
    int firstBlank() const;
    // A digit is typed: it goes to the first empty place if the cursor is
    // past it.
    void startAtFirstBlank();
    // A separator is typed: the part before the cursor is complete, and the
    // cursor goes to the next one.
    void endPart();

    FieldLink* link_ = nullptr;
    bool withTime_;
    QString mask_;     // "99/99/9999" or "99/99/9999 99:99"
    QDateTime shown_;  // the last moment reported by momentChanged
    QDateTime given_;  // what was loaded or set, and its text
    QString givenText_;
    QString writeError_;
};

}  // namespace morven
