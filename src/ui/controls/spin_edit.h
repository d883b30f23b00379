#pragma once

#include <QSpinBox>

namespace morven {

class DataSource;
class FieldLink;

// A whole-number box with up and down arrows and bounds (setRange), bound to
// an integer field or unbound. Bound, every change the user makes is written
// at once (auto-edit as DBEdit); a null field shows the minimum. Changes made
// by code (setValue) are written only while the row is being edited.
class SpinEdit : public QSpinBox {
    Q_OBJECT

  public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);  // the control's own setting
    FieldLink* link() const { return link_; }

    void stepBy(int steps) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void load();
    void updateAccess();
    void onChanged(int value);

    FieldLink* link_ = nullptr;
    bool loading_ = false;
    int userChange_ = 0;  // inside a step or a key press of the user
};

}  // namespace morven
