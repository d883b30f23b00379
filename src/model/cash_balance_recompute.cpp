#include "cash_balance_recompute.h"

#include <vector>

#include "connection.h"
#include "keyed_update.h"
#include "money.h"

namespace morven {

namespace {

Money moneyCell(Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null ? Money()
                                                            : Money::fromUnits(st.cellInt(column));
}

}  // namespace

void CashBalanceRecompute::run() {
    read_ = rewritten_ = 0;
    std::unique_ptr<Statement> rows = connection().prepare(
        QStringLiteral("Select Cod, Credito, Debito, Saldo From Caixa Where Ok = True "
                       "Order by Data,Cod"));
    // Only the balances that differ are written; the others already hold the
    // value the recomputation gives them.
    struct Change {
        std::int64_t cod;
        Money balance;
    };
    std::vector<Change> changes;
    Money balance;
    while (rows->step()) {
        ++read_;
        balance += moneyCell(*rows, 1);
        balance -= moneyCell(*rows, 2);
        const bool same = rows->cellKind(3) != Statement::CellKind::Null &&
                          Money::fromUnits(rows->cellInt(3)) == balance;
        if (!same) changes.push_back({rows->cellInt(0), balance});
    }
    rows.reset();
    KeyedUpdate write(connection(), QStringLiteral("Caixa"), QStringLiteral("Cod"),
                      {QStringLiteral("Saldo")});
    for (const Change& c : changes) write.add(c.cod, {Value::money(c.balance)});
    write.finish();
    rewritten_ = static_cast<int>(changes.size());
}

std::optional<Activity> CashBalanceRecompute::activity() const {
    return Activity{
        action::kCashBalances, QStringLiteral("Caixa"), 0,
        QStringLiteral("%1 confirmados, %2")
            .arg(activityCount(read_, QStringLiteral("lançamento"), QStringLiteral("lançamentos")),
                 activityCount(rewritten_, QStringLiteral("saldo reescrito"),
                               QStringLiteral("saldos reescritos")))};
}

}  // namespace morven
