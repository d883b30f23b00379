#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "tab.h"

namespace morven {

class Connection;
class Dataset;

// What became of a command.
struct CommandResult {
    enum class Outcome { Done, Refused, Failed };

    Outcome outcome = Outcome::Done;
    // Refused: the reason, for the user. Failed: the data layer's text with
    // the engine's own. Done: empty, or the text of a reload that failed after
    // the commit (the work is stored).
    QString message;

    bool done() const { return outcome == Outcome::Done; }
};

// A business command that changes stored rows: all of it is stored or none.
//
// execute() takes the write lock (one transaction), runs the checks, then the
// work, and commits. After the commit the datasets it reloads are read again
// on their current rows and the change notices go out. On a refusal or any
// failure the transaction is rolled back and every dataset it touches or
// reloads shows again what it showed before: the same rows (a row posted in
// memory whose write was undone is gone), the same current row, the same
// state; a row being edited or inserted before is edited or inserted again
// with the values typed. Declare masters before their details.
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

    // A dataset whose rows the work posts or removes through it.
    Command& touching(Dataset& dataset);
    // A dataset that shows rows the work changes: read again after the commit.
    Command& reloading(Dataset& dataset);
    // A change notice sent after the commit.
    Command& notifying(TTab& tab, TTab::Register which);
    Command& checking(Check check);
    Command& doing(Step step);

    CommandResult execute();

  protected:
    // The refusal text of the first check that refuses; empty to go on.
    virtual QString validate();
    virtual void run();
    Connection& connection() const { return connection_; }

  private:
    void addDataset(Dataset& dataset, bool reload);
    CommandResult afterCommit();

    Connection& connection_;
    struct Declared {
        QPointer<Dataset> dataset;
        bool reload;
    };
    std::vector<Declared> datasets_;
    std::vector<std::pair<QPointer<TTab>, TTab::Register>> notices_;
    std::vector<Check> checks_;
    std::vector<Step> steps_;
};

}  // namespace morven
