#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "change_journal.h"

namespace morven {

class ChangeNotices;
class Dataset;

// A table of lists and the stored tables they show. When one of those
// tables changes (a command here, another screen, another workstation) the
// lists are read again on their current rows, then the row's follow-up runs
// (totals, labels shown from them). A change written through one of the
// table's own lists is its screen's own, which follows it up itself (as
// the screen's rules say); a list read after the change is not read again,
// nor is a closed one.
//
// While a list of a row is being edited or inserted into, that row waits:
// what is typed stays, and its lists are read once the edit is saved or
// cancelled. A master and its details go in one row.
class ChangeRefresh : public QObject {
    Q_OBJECT

  public:
    struct Row {
        QList<Dataset*> datasets;  // read again in this order: masters first
        QStringList tables;        // the catalog's names
        std::function<void()> after = {};
        // Read again after the screen's own writes too: a list whose order
        // the statement gives, where a saved row must move to its place.
        bool afterOwnWrites = false;
    };

    ChangeRefresh(ChangeNotices& notices, std::vector<Row> rows, QObject* parent);

    // Called with the engine's text when a list cannot be read again.
    void setErrorHandler(std::function<void(const QString&)> handler) {
        onError_ = std::move(handler);
    }
    // True while changes wait for an edit to end.
    bool isWaiting() const { return !pending_.empty(); }
    // Every table named, and every list, for checking the table.
    QStringList tables() const;
    QList<Dataset*> datasets() const;

  private:
    void changed(const ChangeSet& set);
    void apply();
    bool editing(std::size_t row) const;
    bool isOwn(const void* writer) const;
    void stateChanged();

    struct Entry {
        QList<QPointer<Dataset>> datasets;
        QStringList tables;
        std::function<void()> after;
        bool afterOwnWrites = false;
    };
    std::vector<Entry> rows_;
    // Per row that waits: for each of its lists, the epoch it must be read
    // after.
    std::map<std::size_t, std::vector<std::uint64_t>> pending_;
    bool applyQueued_ = false;
    std::function<void(const QString&)> onError_;
};

}  // namespace morven
