#include "connection.h"

#include "data_error.h"
#include "dialect.h"

namespace morven {

namespace {

void bindAll(Statement& st, const Params& params) {
    for (const auto& [name, value] : params) st.bind(name, value);
}

}  // namespace

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    return prepareNative(dialect().translate(sql));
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
    auto st = prepare(sql);
    bindAll(*st, params);
    if (!st->step() || st->columnCount() == 0) return {};
    switch (st->cellKind(0)) {
        case Statement::CellKind::Null:
            return {};
        case Statement::CellKind::Integer:
            return Value::integer(st->cellInt(0));
        case Statement::CellKind::Real:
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
        executeNative(dialect().commitSql());  // on failure still open: the caller rolls back
        depth_ = 0;
        ++commits_;
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& fn : pending) fn();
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
}

}  // namespace morven
