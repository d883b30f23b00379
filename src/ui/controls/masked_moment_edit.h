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
// Bound to a date-time field, it writes the moment as soon as the mask holds
// a complete valid one, and null when the mask is emptied (auto-edit as
// DBEdit). A partial or impossible moment (31/02/2024, 99/99/9999, 25:00)
// writes nothing and is refused when the box is left: "Data inválida: ...",
// the focus staying here. Unbound, it just holds a moment.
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
    QString invalidText() const;
    // The user changed the text (typed, pasted or picked in a calendar).
    void textTyped();

  private:
    void load();
    void updateAccess();
    void display(const QDateTime& moment);

    FieldLink* link_ = nullptr;
    bool withTime_;
    QDateTime shown_;
    QString writeError_;
};

}  // namespace morven
