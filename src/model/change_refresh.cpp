#include "change_refresh.h"

#include <algorithm>

#include "change_notices.h"
#include "data_error.h"
#include "dataset.h"
#include "reload.h"

namespace morven {

ChangeRefresh::ChangeRefresh(ChangeNotices& notices, std::vector<Row> rows, QObject* parent)
    : QObject(parent) {
    for (Row& row : rows) {
        Entry entry;
        for (Dataset* d : row.datasets) {
            entry.datasets << d;
            connect(d, &Dataset::stateChanged, this, &ChangeRefresh::stateChanged);
        }
        entry.tables = std::move(row.tables);
        entry.after = std::move(row.after);
        entry.afterOwnWrites = row.afterOwnWrites;
        rows_.push_back(std::move(entry));
    }
    connect(&notices, &ChangeNotices::changed, this, &ChangeRefresh::changed);
}

QStringList ChangeRefresh::tables() const {
    QStringList all;
    for (const Entry& row : rows_)
        for (const QString& t : row.tables)
            if (!all.contains(t)) all << t;
    return all;
}

bool ChangeRefresh::isOwn(const void* writer) const {
    if (!writer) return false;
    for (const Entry& row : rows_)
        for (const QPointer<Dataset>& d : row.datasets)
            if (d.data() == writer) return true;
    return false;
}

QList<Dataset*> ChangeRefresh::datasets() const {
    QList<Dataset*> all;
    for (const Entry& row : rows_)
        for (const QPointer<Dataset>& d : row.datasets)
            if (d && !all.contains(d.data())) all << d.data();
    return all;
}

void ChangeRefresh::changed(const ChangeSet& set) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Entry& row = rows_[i];
        bool touched = set.everything;
        for (const Change& c : set.changes)
            if (row.tables.contains(c.table, Qt::CaseInsensitive) &&
                (row.afterOwnWrites || !isOwn(c.writer)))
                touched = true;
        if (!touched) continue;
        std::vector<std::uint64_t> need(static_cast<std::size_t>(row.datasets.size()), set.epoch);
        auto [it, added] = pending_.try_emplace(i, std::move(need));
        if (!added)
            for (std::uint64_t& epoch : it->second) epoch = std::max(epoch, set.epoch);
    }
    if (!pending_.empty()) apply();
}

bool ChangeRefresh::editing(std::size_t row) const {
    for (const QPointer<Dataset>& d : rows_[row].datasets)
        if (d && d->isEditing()) return true;
    return false;
}

void ChangeRefresh::stateChanged() {
    if (pending_.empty() || applyQueued_) return;
    // After the save or cancel has finished its own work on the list.
    applyQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            applyQueued_ = false;
            apply();
        },
        Qt::QueuedConnection);
}

void ChangeRefresh::apply() {
    // The rows being edited wait; the others are read now.
    std::map<std::size_t, std::vector<std::uint64_t>> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (editing(it->first)) {
            ++it;
        } else {
            ready.insert(std::move(*it));
            it = pending_.erase(it);
        }
    }
    QString failure;
    for (const auto& [i, need] : ready) {
        const Entry& row = rows_[i];
        bool read = row.datasets.isEmpty();
        for (qsizetype k = 0; k < row.datasets.size(); ++k) {
            Dataset* d = row.datasets[k];
            const std::uint64_t epoch = need[static_cast<std::size_t>(k)];
            if (!d || !d->isActive() || d->loadedEpoch() >= epoch) continue;
            try {
                reloadOnSameRow(*d);
                read = true;
            } catch (const DataError& e) {
                if (failure.isEmpty()) failure = e.fullText();
            }
        }
        if (!read || !row.after) continue;
        try {
            row.after();
        } catch (const DataError& e) {
            if (failure.isEmpty()) failure = e.fullText();
        }
    }
    if (!failure.isEmpty() && onError_) onError_(failure);
}

}  // namespace morven
