/*
 * Passes one dataset's signals on to whatever listens to this object. While disabled, signals are
 * dropped rather than queued, so setEnabled(true) announces everything again to let listeners
 * catch up.
 */
#include "data_source.h"

namespace morven {

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent) {
    setDataset(dataset);
}

void DataSource::setDataset(Dataset* dataset) {
    // Without this, the previous dataset would go on reporting through this object.
    for (const auto& l : links_) disconnect(l);
    links_.clear();
    dataset_ = dataset;
    if (!dataset) {
        announce();
        return;
    }
    links_ << connect(dataset, &Dataset::recordChanged, this, [this] {
        if (enabled_) emit dataChanged(-1);
    });
    links_ << connect(dataset, &Dataset::fieldChanged, this, [this](int f) {
        if (enabled_) emit dataChanged(f);
    });
    links_ << connect(dataset, &Dataset::stateChanged, this, [this] {
        if (enabled_) emit stateChanged();
    });
    links_ << connect(dataset, &Dataset::rowsChanged, this, [this] {
        if (enabled_) emit rowsChanged();
    });
    // Qt clears QPointers before emitting destroyed, so listeners that ask for state() during this
    // announcement already get Inactive.
    links_ << connect(dataset, &QObject::destroyed, this, [this] { announce(); });
    announce();
}

void DataSource::announce() {
    if (!enabled_) return;
    emit stateChanged();
    emit rowsChanged();
    emit dataChanged(-1);
}

void DataSource::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled_) {
        emit stateChanged();
        emit rowsChanged();
        emit dataChanged(-1);
    }
}

}  // namespace morven
