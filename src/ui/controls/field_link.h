#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "data_source.h"
#include "field_def.h"
#include "value.h"

class QWidget;

namespace morven {

// The link of one data-aware control to one field of a data source: it finds
// the field by name (again after every reopening), tells the control when
// the field or the record changed, decides whether the control may take
// input, puts the row into edit when the user starts typing (auto-edit) and
// writes values through Dataset::setValue. Errors it shows go through the
// dialogs service, parented to the control.
class FieldLink : public QObject {
    Q_OBJECT

  public:
    explicit FieldLink(QWidget* control);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    QString dataField() const { return field_; }
    // Typing into the control puts a browsing row into edit (the default).
    // Without it the control takes input only while the row is being edited
    // or inserted.
    void setAutoEdit(bool on);
    bool autoEdit() const { return autoEdit_; }
    // The control's own read-only setting.
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    bool isBound() const { return source_ && !field_.isEmpty(); }
    Dataset* dataset() const;
    int fieldIndex() const;  // -1 when unbound, closed or the field is missing
    const FieldDef* fieldDef() const;
    Value value() const;  // the field of the current row; null when none
    bool hasRow() const;
    bool isEditing() const;
    // The field can be changed at all: bound, open, a data field that is not
    // read-only, in a dataset that is not read-only, and the control allows it.
    bool canModify() const;
    // The control takes input now: it can modify, and the row is being edited
    // or auto-edit will start an edit.
    bool acceptsInput() const;

    // Puts the row into edit when it is browsing; false after the refusal was
    // shown.
    bool edit();
    // Writes the value, starting an edit when needed. Returns the error text
    // (nothing written) or an empty text; shows nothing.
    QString tryWrite(const Value& value);
    // As tryWrite, but shows the error; true when written.
    bool write(const Value& value);
    // The value the field had when the control last showed it; typed text
    // that does not read as a value puts it back ("nothing written").
    void keepEntryValue() { entry_ = value(); }
    void restoreEntryValue();

    // True while the link itself changes the dataset (the control ignores
    // the echo of its own write).
    bool isWriting() const { return writing_ > 0; }

    // Shows an error of this control through the dialogs service.
    void showError(const QString& text) const;

  signals:
    void dataChanged();   // the record, or the bound field, changed
    void stateChanged();  // state or rows changed: the input rules may differ

  private:
    void connectSource();

    QWidget* control_ = nullptr;
    QPointer<DataSource> source_;
    QString field_;
    bool autoEdit_ = true;
    bool readOnly_ = false;
    int writing_ = 0;
    Value entry_;
    QList<QMetaObject::Connection> links_;
};

// Sets auto-edit on every data-aware control and grid under root that shows
// the given source (the screens whose data link does not auto-edit). Call it
// once the screen's controls exist.
void setAutoEdit(QObject* root, DataSource* source, bool on);

}  // namespace morven
