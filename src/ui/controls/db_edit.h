#pragma once

#include "checked_line_edit.h"

namespace morven {

class DataSource;
class FieldLink;

// A one-line box bound to a field of the current row.
//
// Shown text: while the box has the focus and takes input, the edit text
// (plain text, pt-BR numbers without grouping such as "1234,5", dates
// dd/MM/yyyy); otherwise the field's display text (its display format).
// Null shows empty.
//
// Control characters reaching the box (typed, pasted, dropped) are dropped.
//
// Writing: every change the user makes is written to the field at once
// (typing into a browsing row puts it into edit first, unless auto-edit is
// off), so the field holds the typed text when a button's handler runs.
// Text fields take the text as typed: a box never touched leaves a null
// field null, and a text typed and erased writes an empty text. Other fields
// take the typed text once it reads as a value (an empty box writes null);
// text that does not read (an invalid date, "12,3,4") writes nothing and is
// refused with a message when the box is left, the focus staying here.
//
// Read-only while the control, the field or the dataset is, while nothing is
// shown, and while the row is browsing and auto-edit is off. The length
// limit is the column's size, or a narrower setMaxLength.
class DBEdit : public CheckedLineEdit {
    Q_OBJECT

  public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    // The control's own read-only setting (the box may still be read-only
    // because of the field or the dataset: see isReadOnly()).
    void setReadOnly(bool on);
    // A limit narrower than the column's size; 0 for the column's size.
    void setMaxLength(int length);
    FieldLink* link() const { return link_; }

    QString inputError() const override { return error_; }

  protected:
    void inputAccepted() override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void load();
    void updateAccess();
    void onEdited(const QString& text);

    FieldLink* link_ = nullptr;
    int maxLength_ = 0;
    int validatorType_ = -1;
    QString error_;
};

}  // namespace morven
