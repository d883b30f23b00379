#include "journaled_statement.h"

#include "transaction.h"

namespace morven {

JournaledStatement::JournaledStatement(std::unique_ptr<Statement> inner, Connection& connection,
                                       WrittenTable written, bool returnsKey)
    : inner_(std::move(inner)),
      connection_(connection),
      written_(std::move(written)),
      returnsKey_(returnsKey) {
    if (!written_.keyParameter.isEmpty()) {
        const QStringList names = inner_->parameterNames();
        for (int i = 0; i < names.size() && keyPosition_ < 0; ++i)
            if (names[i].compare(written_.keyParameter, Qt::CaseInsensitive) == 0) keyPosition_ = i;
    }
}

void JournaledStatement::bind(const QString& name, const Value& value) {
    inner_->bind(name, value);
    if (keyPosition_ >= 0 && name.compare(written_.keyParameter, Qt::CaseInsensitive) == 0)
        key_ = value.isNull() ? 0 : value.toInteger();
}

void JournaledStatement::bindAt(int position, const Value& value) {
    inner_->bindAt(position, value);
    if (position == keyPosition_) key_ = value.isNull() ? 0 : value.toInteger();
}

bool JournaledStatement::step() {
    // Later rows of a run that already wrote (the new key of an insert).
    if (ran_) {
        ran_ = inner_->step();
        return ran_;
    }
    if (connection_.transactionDepth() > 0) return run();
    Transaction transaction(connection_);
    const bool row = run();
    transaction.commit();
    return row;
}

bool JournaledStatement::run() {
    const bool row = inner_->step();
    ran_ = row;  // a run that yields no more rows is over: the next step runs again
    if (returnsKey_ && row)
        connection_.noteChange(written_.table, inner_->cellInt(0));
    else if (inner_->rowsChanged() > 0) {
        const std::int64_t key = keyPosition_ >= 0 ? key_ : 0;
        connection_.noteChange(written_.table, key);
        if (written_.removal) connection_.noteRemoval({written_.table, key, inner_->rowsChanged()});
    }
    return row;
}

void JournaledStatement::reset() {
    inner_->reset();
    ran_ = false;
}

}  // namespace morven
