#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "activity_log.h"

namespace morven {

class Connection;
class Dataset;

// What became of a command.
struct CommandResult {
    enum class Outcome { Done, Refused, Failed };

    Outcome outcome = Outcome::Done;
    // Refused: the reason, for the user. Failed: the data layer's text with
    // the engine's own. Done: empty.
    QString message;

    bool done() const { return outcome == Outcome::Done; }
};

// A business command that changes stored rows: all of it is stored or none.
//
// execute() takes the write lock (one transaction), runs the checks, then the
// work, and commits. After the commit the change notices of what it wrote go
// out, once the whole command is over: every open list of those tables is
// read again, the screen's that ran it included. On a refusal or any failure
// the transaction is rolled back and every dataset it touches shows again
// what it showed before: the same rows (a row posted in memory whose write
// was undone is gone), the same current row, the same state; a row being
// edited or inserted before is edited or inserted again with the values
// typed. Declare masters before their details.
//
// The checks run inside the transaction, so that no other copy of the program
// can change what was checked before the work writes. A command is given
// either as steps (checking, doing) or as a subclass overriding validate()
// and run().
class Command {
  public:
    // A refusal text for the user; empty to go on. Throws DataError.
    using Check = std::function<QString()>;
    // Part of the work; throws DataError on failure.
    using Step = std::function<void()>;

    explicit Command(Connection& connection);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // A dataset whose rows the work posts or removes through it, or that the
    // screen shows and that is brought back after a failure.
    Command& touching(Dataset& dataset);
    Command& checking(Check check);
    Command& doing(Step step);
    // The line the command writes to the activity log, with its work.
    Command& logging(Activity activity);

    CommandResult execute();
    // The checks and the work inside a transaction the caller holds (loading
    // a demonstration shop): a refusal throws DataError with its text; the
    // caller's transaction decides what is stored.
    void applyWithin();

  protected:
    // The refusal text of the first check that refuses; empty to go on.
    virtual QString validate();
    virtual void run();
    // What the activity log says of the work once it is done (asked after
    // run(), inside the transaction); nothing for a command that logs none.
    virtual std::optional<Activity> activity() const { return activity_; }
    Connection& connection() const { return connection_; }

  private:
    Connection& connection_;
    std::vector<QPointer<Dataset>> datasets_;
    std::vector<Check> checks_;
    std::vector<Step> steps_;
    std::optional<Activity> activity_;
};

}  // namespace morven
