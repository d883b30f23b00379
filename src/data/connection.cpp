#include "connection.h"

#include <QRegularExpression>

#include "catalog.h"
#include "data_error.h"
#include "dialect.h"
#include "journaled_statement.h"
#include "type_inference.h"

namespace morven {

namespace {

void bindAll(Statement& st, const Params& params) {
    for (const auto& [name, value] : params) st.bind(name, value);
}

// The first cell is a money column, or a sum, least, greatest or average of
// one: typed as a dataset types the same column.
bool isMoneyCell(const Statement& st, const QString& nativeSql) {
    const QString table = st.columnTable(0);
    if (!table.isEmpty()) {
        const TableDef* def = Catalog::instance().table(table);
        const ColumnDef* column = def ? def->column(st.columnOrigin(0)) : nullptr;
        return column && column->type == FieldType::Money;
    }
    // Only these expressions keep a column's type (a count is a count).
    static const QRegularExpression kept(QStringLiteral(R"(\b(sum|min|max|avg)\s*\()"),
                                         QRegularExpression::CaseInsensitiveOption);
    return nativeSql.contains(kept) &&
           inferExpressionType(nativeSql, st.columnName(0)) == FieldType::Money;
}

// Money is stored in 1/10000 units; a real cell is rounded once.
Value moneyCell(const Statement& st) {
    if (st.cellKind(0) == Statement::CellKind::Real)
        return Value::money(Money::fromDouble(st.cellReal(0) / Money::kScale));
    return Value::money(Money::fromUnits(st.cellInt(0)));
}

}  // namespace

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    return prepareNative(dialect().translate(sql));
}

std::unique_ptr<Statement> Connection::prepareNative(const QString& sql) {
    WrittenTable written = writtenTable(sql);
    std::unique_ptr<Statement> st = prepareEngine(sql);
    if (written.table.isEmpty()) return st;
    return std::make_unique<JournaledStatement>(std::move(st), *this, std::move(written), false);
}

std::unique_ptr<Statement> Connection::prepareInsert(const QString& table,
                                                     const QStringList& columns) {
    WrittenTable written = writtenTable(QStringLiteral("INSERT INTO ") + table);
    std::unique_ptr<Statement> st = prepareEngineInsert(table, columns);
    if (written.table.isEmpty()) return st;
    return std::make_unique<JournaledStatement>(std::move(st), *this, std::move(written), true);
}

int Connection::execute(const QString& sql, const Params& params) {
    auto st = prepare(sql);
    bindAll(*st, params);
    while (st->step()) {
    }
    return st->rowsChanged();
}

int Connection::executeNative(const QString& sql, const Params& params) {
    auto st = prepareNative(sql);
    bindAll(*st, params);
    while (st->step()) {
    }
    return st->rowsChanged();
}

std::int64_t Connection::insert(const QString& table, const Params& values) {
    QStringList columns;
    for (const auto& [name, value] : values) columns << name;
    auto st = prepareInsert(table, columns);
    bindAll(*st, values);
    if (!st->step())
        throw DataError(QStringLiteral("A inclusão não devolveu o código do registro."));
    return st->cellInt(0);
}

Value Connection::scalar(const QString& sql, const Params& params) {
    const QString native = dialect().translate(sql);
    auto st = prepareNative(native);
    bindAll(*st, params);
    if (!st->step() || st->columnCount() == 0) return {};
    switch (st->cellKind(0)) {
        case Statement::CellKind::Null:
            return {};
        case Statement::CellKind::Integer:
            if (isMoneyCell(*st, native)) return moneyCell(*st);
            return Value::integer(st->cellInt(0));
        case Statement::CellKind::Real:
            if (isMoneyCell(*st, native)) return moneyCell(*st);
            return Value::real(st->cellReal(0));
        case Statement::CellKind::Text: {
            auto t = st->cellText(0);
            return Value::text(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    return {};
}

void Connection::begin() {
    if (depth_ == 0) {
        executeNative(dialect().beginSql());
        failed_ = false;
    } else {
        executeNative(dialect().savepointSql(depth_));
    }
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) throw DataError(QStringLiteral("Não há transação aberta."));
    if (depth_ == 1) {
        if (failed_) {
            rollback();
            throw DataError(QStringLiteral("A operação foi desfeita."));
        }
        // On failure still open: the caller rolls back.
        if (beforeCommit_ && !journal_.isEmpty()) {
            const std::vector<Removal> removals = std::move(removals_);
            removals_.clear();
            beforeCommit_(removals, journal_.changes());
        }
        if (!journal_.isEmpty()) publishChanges(journal_.changes());
        executeNative(dialect().commitSql());
        depth_ = 0;
        ++commits_;
        std::vector<Change> changes = journal_.take();
        removals_.clear();
        if (!changes.empty()) ++epoch_;
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& fn : pending) fn();
        if (!changes.empty()) deliver(changes, false, false);
    } else {
        --depth_;
        executeNative(dialect().releaseSql(depth_));
    }
}

void Connection::rollback() {
    if (depth_ == 0) return;
    if (depth_ == 1) {
        depth_ = 0;
        pending_.clear();
        journal_.clear();
        removals_.clear();
        if (isOpen()) executeNative(dialect().rollbackSql());
    } else {
        --depth_;
        // An inner failure dooms the whole command: all of it or none.
        failed_ = true;
        executeNative(QStringLiteral("ROLLBACK TO sp%1").arg(depth_));
        executeNative(dialect().releaseSql(depth_));
    }
}

void Connection::afterCommit(std::function<void()> fn) {
    if (depth_ == 0)
        fn();
    else
        pending_.push_back(std::move(fn));
}

void Connection::resetTransactions() {
    depth_ = 0;
    failed_ = false;
    pending_.clear();
    journal_.clear();
    removals_.clear();
}

void Connection::noteChange(const QString& table, std::int64_t key) {
    journal_.note(table, key, writer_);
}

void Connection::releaseChanges() {
    if (holds_ > 0) --holds_;
    if (holds_ == 0 && depth_ == 0 && waitingAny_) deliver({}, false, false);
}

void Connection::watchOutside() {
    if (watching_) return;
    startWatching();
    watching_ = true;
}

bool Connection::checkOutside() {
    if (!watching_ || !isOpen()) return false;
    bool everything = false;
    std::vector<Change> changes = outsideChanges(everything);
    if (changes.empty() && !everything) return false;
    ++epoch_;
    deliver(changes, everything, true);
    return true;
}

void Connection::deliver(const std::vector<Change>& changes, bool everything, bool outside) {
    mergeChanges(waiting_, changes);
    waitingEverything_ = waitingEverything_ || everything;
    waitingOutside_ = waitingOutside_ || outside;
    waitingAny_ = true;
    // One delivery at a time, and none inside a transaction or a hold: the
    // changes wait and go out together afterwards.
    if (holds_ > 0 || depth_ > 0 || delivering_) return;
    delivering_ = true;
    while (waitingAny_ && holds_ == 0 && depth_ == 0) {
        ChangeSet set;
        set.epoch = epoch_;
        set.changes = std::move(waiting_);
        set.everything = waitingEverything_;
        set.outside = waitingOutside_;
        waiting_.clear();
        waitingEverything_ = waitingOutside_ = waitingAny_ = false;
        if (!listener_) continue;
        try {
            listener_(set);
        } catch (...) {
            // A listener reports its own failures; the next set still goes out.
        }
    }
    delivering_ = false;
}

}  // namespace morven
