#include "command.h"

#include <exception>

#include "connection.h"
#include "data_error.h"
#include "shown_state.h"
#include "transaction.h"

namespace morven {

namespace {

// Brings the datasets the command changed back to what they showed. A
// dataset that cannot be read again is left as it is; the others are still
// restored. Typed values are not put back over rows another copy of the
// program changed meanwhile: those show what is stored now.
void restore(const std::vector<ShownState>& shown, bool resumeEdits) {
    std::vector<ShownState> changed;
    for (const ShownState& s : shown)
        if (s.changed()) changed.push_back(s);
    auto each = [&changed](void (ShownState::*step)(), bool backwards) {
        const int n = static_cast<int>(changed.size());
        for (int k = 0; k < n; ++k) {
            try {
                (changed[static_cast<size_t>(backwards ? n - 1 - k : k)].*step)();
            } catch (const std::exception&) {
            }
        }
    };
    each(&ShownState::dropPendingEdit, true);  // details first
    each(&ShownState::readAgain, false);       // masters first
    if (resumeEdits) each(&ShownState::resumeEdit, false);
}

}  // namespace

Command::Command(Connection& connection) : connection_(connection) {}

Command::~Command() = default;

Command& Command::touching(Dataset& dataset) {
    for (const QPointer<Dataset>& d : datasets_)
        if (d == &dataset) return *this;
    datasets_.emplace_back(&dataset);
    return *this;
}

Command& Command::checking(Check check) {
    checks_.push_back(std::move(check));
    return *this;
}

Command& Command::logging(Activity activity) {
    activity_ = std::move(activity);
    return *this;
}

Command& Command::doing(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

QString Command::validate() {
    for (const Check& check : checks_) {
        QString refusal = check();
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

void Command::run() {
    for (const Step& step : steps_) step();
}

void Command::applyWithin() {
    const QString refusal = validate();
    if (!refusal.isEmpty()) throw DataError(refusal);
    run();
}

CommandResult Command::execute() {
    if (connection_.transactionDepth() > 0)
        return {CommandResult::Outcome::Failed,
                QStringLiteral("Outra operação ainda está em andamento.")};
    std::vector<ShownState> shown;
    for (const QPointer<Dataset>& d : datasets_)
        if (d) shown.emplace_back(*d);

    // The notices go out when the command is over, restored or not.
    ChangeHold hold(&connection_);
    CommandResult result;
    bool changedElsewhere = false;
    try {
        Transaction transaction(connection_);
        QString refusal = validate();
        if (!refusal.isEmpty()) {
            result = {CommandResult::Outcome::Refused, refusal};
        } else {
            run();
            if (std::optional<Activity> line = activity()) writeActivity(connection_, *line);
            transaction.commit();
            return result;
        }
    } catch (const DataError& e) {
        result = {CommandResult::Outcome::Failed, e.fullText()};
        changedElsewhere = e.kind() == DataError::Kind::Conflict;
    } catch (const std::exception& e) {
        result = {CommandResult::Outcome::Failed, QString::fromLocal8Bit(e.what())};
    }
    // The transaction is rolled back by now.
    restore(shown, !changedElsewhere);
    return result;
}

}  // namespace morven
