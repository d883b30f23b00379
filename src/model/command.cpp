#include "command.h"

#include <exception>

#include "connection.h"
#include "data_error.h"
#include "reload.h"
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
    addDataset(dataset, false);
    return *this;
}

Command& Command::reloading(Dataset& dataset) {
    addDataset(dataset, true);
    return *this;
}

void Command::addDataset(Dataset& dataset, bool reload) {
    for (Declared& d : datasets_) {
        if (d.dataset == &dataset) {
            d.reload = d.reload || reload;
            return;
        }
    }
    datasets_.push_back({&dataset, reload});
}

Command& Command::notifying(TTab& tab, TTab::Register which) {
    notices_.emplace_back(&tab, which);
    return *this;
}

Command& Command::checking(Check check) {
    checks_.push_back(std::move(check));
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

CommandResult Command::execute() {
    if (connection_.transactionDepth() > 0)
        return {CommandResult::Outcome::Failed,
                QStringLiteral("Outra operação ainda está em andamento.")};
    std::vector<ShownState> shown;
    for (const Declared& d : datasets_)
        if (d.dataset) shown.emplace_back(*d.dataset);

    CommandResult result;
    bool changedElsewhere = false;
    try {
        Transaction transaction(connection_);
        QString refusal = validate();
        if (!refusal.isEmpty()) {
            result = {CommandResult::Outcome::Refused, refusal};
        } else {
            run();
            transaction.commit();
            return afterCommit();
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

CommandResult Command::afterCommit() {
    CommandResult result;
    for (const Declared& d : datasets_) {
        if (!d.reload || !d.dataset) continue;
        try {
            reloadOnSameRow(*d.dataset);
        } catch (const DataError& e) {
            if (result.message.isEmpty()) result.message = e.fullText();
        }
    }
    for (const auto& [tab, which] : notices_)
        if (tab) tab->notifyChanged(which);
    return result;
}

}  // namespace morven
