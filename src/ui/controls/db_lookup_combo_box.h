#pragma once

#include <QComboBox>

#include "value.h"

namespace morven {

class DataSource;
class FieldLink;
class LookupListModel;

// A drop-down list of the rows of a list dataset (setListSource, keyed by
// setKeyField, showing setListField) that chooses a key.
//
// Bound (setDataSource + setDataField): the box shows the entry whose key
// equals the field of the current row, also when the list is filtered and
// does not offer that row (its text is found among all the rows of the list
// dataset); picking an entry puts a browsing row into edit (unless auto-edit
// is off) and writes the key. Unbound: the box just holds a key (keyValue,
// setKeyValue), as the screens' filter choices do.
//
// Picking an entry also positions the list dataset on its row, so that a
// handler of picked() reads the other fields of the chosen row there.
// Typing while the box is closed moves to the first entry starting with the
// typed text. The list follows the list dataset's rows.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);
    bool isReadOnly() const;

    void setListSource(DataSource* source);
    DataSource* listSource() const;
    void setKeyField(const QString& field);
    QString keyField() const;
    void setListField(const QString& field);
    QString listField() const;
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    int dropDownRows() const { return maxVisibleItems(); }

    // The chosen key; null when none.
    Value keyValue() const { return key_; }
    // Chooses a key by code. Bound, the key is written only while the row is
    // being edited; otherwise it is shown until the record changes.
    void setKeyValue(const Value& key);
    // Empties the box by code: no key (null written as by setKeyValue).
    void clear();
    // The text shown for the chosen key.
    QString text() const { return currentText(); }

    FieldLink* link() const { return link_; }
    LookupListModel* listModel() const { return model_; }

  signals:
    void picked();           // the user chose an entry (after it was written)
    void keyValueChanged();  // the chosen key changed, by the user or by code

  protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void loadFromField();
    void showKey();
    void choose(const Value& key, bool notify);
    void onActivated(int row);
    void positionList(const Value& key);

    FieldLink* link_ = nullptr;
    LookupListModel* model_ = nullptr;
    Value key_;
    bool showing_ = false;
};

}  // namespace morven
