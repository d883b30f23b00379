#pragma once

#include <QPointer>
#include <cstdint>
#include <utility>
#include <vector>

#include "dataset.h"

namespace morven {

// What a dataset shows at one moment: open or closed, its state, its current
// row (by key, else by position) and, while a row is edited or inserted, the
// values typed into it. Taken before a command runs; after the command failed
// and its transaction was rolled back, the dataset is brought back to it.
class ShownState {
  public:
    explicit ShownState(Dataset& dataset);

    Dataset* dataset() const { return dataset_; }
    // True when the dataset changed since: rows written or removed in memory,
    // another state, opened or closed.
    bool changed() const;

    // The restore runs in three steps over all the datasets of a command, so
    // that no pending detail row is posted when its master is read again:
    // every pending edit is dropped, then every dataset is read again on its
    // row, then the rows that were being edited or inserted are started again.
    void dropPendingEdit();
    void readAgain();
    void resumeEdit();

  private:
    QPointer<Dataset> dataset_;
    bool active_;
    Dataset::State state_;
    std::uint64_t version_;
    QString keyField_;
    Value key_;
    int recNo_ = 0;
    std::vector<std::pair<int, Value>> typed_;  // field index, value
};

}  // namespace morven
