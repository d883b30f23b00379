#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace morven {

// One stored table that changed: a row of it (key) or, with key 0, rows not
// told apart. writer is the dataset that wrote the change on this
// connection, when a dataset wrote it: that dataset already shows it.
struct Change {
    QString table;  // the catalog's name
    std::int64_t key = 0;
    const void* writer = nullptr;

    bool operator==(const Change& o) const {
        return table == o.table && key == o.key && writer == o.writer;
    }
};

// What changed in one or more committed transactions, here or on another
// workstation. epoch orders what a connection has learnt: a dataset read
// at or after it already shows these changes.
struct ChangeSet {
    std::uint64_t epoch = 0;
    std::vector<Change> changes;
    bool everything = false;  // changes not known one by one (a gap, a reconnection)
    bool outside = false;     // committed by another connection

    bool isEmpty() const { return changes.empty() && !everything; }
    QStringList tables() const;
};

// The changes of the transaction running on a connection: each table, with
// the keys of the rows written (up to a few; beyond that, the table as a whole).
class ChangeJournal {
  public:
    static constexpr std::size_t kKeysPerTable = 8;

    void note(const QString& table, std::int64_t key, const void* writer);
    void clear() { changes_.clear(); }
    bool isEmpty() const { return changes_.empty(); }
    const std::vector<Change>& changes() const { return changes_; }
    // The changes, emptying the journal.
    std::vector<Change> take();

  private:
    std::vector<Change> changes_;
};

// Adds the changes that are not yet in `into`.
void mergeChanges(std::vector<Change>& into, const std::vector<Change>& more);

// The text another workstation receives for one change: "Pedido:12",
// "Caixa:0". parseChangeNotice gives nothing for a text that is not one
// (unknown table, bad number, anything else).
QByteArray changeNoticeText(const Change& change);
std::optional<Change> parseChangeNotice(const QByteArray& text);

// The catalog table an INSERT, UPDATE or DELETE statement writes, and for an
// UPDATE or DELETE whose condition begins with the table's key compared to a
// parameter, that parameter's name. An empty table for any other statement
// and for a table outside the catalog or the change log itself.
struct WrittenTable {
    QString table;
    QString keyParameter;
    bool insert = false;
    bool removal = false;  // a DELETE
};

// Rows a transaction deleted from one table: the key when the statement
// named one row, 0 otherwise; rows counts them.
struct Removal {
    QString table;
    std::int64_t key = 0;
    int rows = 0;
};
WrittenTable writtenTable(const QString& sql);

}  // namespace morven
