#pragma once

#include <QPlainTextEdit>

namespace morven {

class DataSource;
class FieldLink;

// A multi-line box bound to a long text field. Every change the user makes
// is written at once (auto-edit as DBEdit); a null field shows empty and
// stays null until the user types; a text typed and erased writes an empty
// text. Read-only by the same rules as DBEdit. Control characters reaching
// the box are dropped, tab and line breaks kept.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit DBMemo(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);  // the control's own setting
    FieldLink* link() const { return link_; }

  private:
    void load();
    void updateAccess();
    void onChanged();
    void dropTypedControlCharacters();

    FieldLink* link_ = nullptr;
    bool loading_ = false;
};

}  // namespace morven
