#pragma once

#include <QLabel>

namespace morven {

class DataSource;
class FieldLink;

// A label showing the display text of a field of the current row.
class DBText : public QLabel {
    Q_OBJECT

  public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;

  private:
    void load();

    FieldLink* link_ = nullptr;
};

}  // namespace morven
