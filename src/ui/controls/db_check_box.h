#pragma once

#include <QCheckBox>

namespace morven {

class DataSource;
class FieldLink;

// A check box bound to a yes/no field: null reads unchecked; a click puts a
// browsing row into edit (unless auto-edit is off) and writes true or false.
// A click that the row refuses changes nothing. Unbound, a plain check box.
class DBCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);
    bool isReadOnly() const;
    FieldLink* link() const { return link_; }

  protected:
    void nextCheckState() override;

  private:
    void load();

    FieldLink* link_ = nullptr;
};

}  // namespace morven
