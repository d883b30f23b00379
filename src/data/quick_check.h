#pragma once

#include <QString>
#include <atomic>
#include <mutex>

#include "connection.h"

namespace morven {

// The engine's quick check of a database file (the structure of every page,
// without the slower comparison of indexes with their tables), on a
// connection of its own opened read-only: nothing is written to the file.
// run() may be called on a thread of its own; cancel() stops it from another.
class QuickCheck {
  public:
    enum class Result {
        Passed,
        Damaged,  // the engine found damage; details() has its report
        NotRun,   // the file could not be checked (not opened, busy, cancelled)
    };

    explicit QuickCheck(ConnectionParams params);

    // NotRun once cancelled, whatever the check found.
    Result run();
    // The engine's report of the damage (its first lines), or why the check
    // did not run.
    QString details() const;
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

  private:
    Result check();
    void setDetails(const QString& text);

    ConnectionParams params_;
    std::atomic<bool> cancelled_ = false;
    mutable std::mutex mutex_;
    QString details_;  // guarded by mutex_
};

}  // namespace morven
