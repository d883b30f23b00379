#include "cash_row_state.h"

#include <memory>

#include "connection.h"
#include "data_error.h"

namespace morven {

CashRowState cashRowState(Connection& connection, std::int64_t cod) {
    std::unique_ptr<Statement> st =
        connection.prepare(QStringLiteral("Select Ok, CdTipo From Caixa Where Cod = :Cod"));
    st->bind(QStringLiteral("Cod"), Value::integer(cod));
    if (!st->step()) return CashRowState::Gone;
    auto cell = [&st](int i) {
        return st->cellKind(i) == Statement::CellKind::Null ? std::int64_t(0) : st->cellInt(i);
    };
    // A blanked row (kind 1) is a deleted one, open or not.
    const std::int64_t kind = cell(1);
    if (kind != 2 && kind != 3) return CashRowState::Gone;
    return cell(0) != 0 ? CashRowState::Confirmed : CashRowState::Open;
}

QString cashRowRefusal(Connection& connection, std::int64_t cod) {
    switch (cashRowState(connection, cod)) {
        case CashRowState::Open:
            return {};
        case CashRowState::Confirmed:
            return cashRowConfirmedText();
        case CashRowState::Gone:
            return cashRowGoneText();
    }
    return {};
}

void checkCashRowOpen(Connection& connection, std::int64_t cod) {
    const QString refusal = cashRowRefusal(connection, cod);
    if (!refusal.isEmpty()) throw DataError::conflict(refusal);
}

QString cashRowConfirmedText() {
    return QStringLiteral(
        "Este lançamento já foi confirmado em um fechamento de caixa e não pode mais ser "
        "alterado.");
}

QString cashRowGoneText() {
    return QStringLiteral("Este lançamento foi excluído em outro terminal.");
}

}  // namespace morven
