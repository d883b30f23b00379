#pragma once

#include <QObject>
#include <QPointer>

#include "dataset.h"

namespace morven {

// The link between a dataset and the controls and handlers that show it: it
// reports every change of record (field -1) or of one field, and every change
// of state (the ds...DataChange and StateChange hooks of the screens).
class DataSource : public QObject {
    Q_OBJECT

  public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    Dataset::State state() const { return dataset_ ? dataset_->state() : Dataset::State::Inactive; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

  signals:
    void dataChanged(int field);  // -1: the record as a whole
    void stateChanged();
    void rowsChanged();

  private:
    void announce();  // tells the linked controls that everything may have changed
    QPointer<Dataset> dataset_;
    QList<QMetaObject::Connection> links_;
    bool enabled_ = true;
};

}  // namespace morven
