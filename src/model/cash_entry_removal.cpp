#include "cash_entry_removal.h"

#include "cash_row_state.h"
#include "connection.h"
#include "data_error.h"

namespace morven {

QString cashEntryNotOpenText() {
    return QStringLiteral(
        "Este lançamento não está mais em aberto: foi confirmado ou excluído em outro terminal. "
        "Os dados foram recarregados.");
}

OpenCashEntryDeletion::OpenCashEntryDeletion(Connection& connection, std::int64_t cod)
    : Command(connection), cod_(cod) {}

QString OpenCashEntryDeletion::validate() {
    return cashRowRefusal(connection(), cod_);
}

void OpenCashEntryDeletion::changeRow(const QString& sql) {
    const int changed = connection().execute(sql, {{QStringLiteral("Cod"), Value::integer(cod_)}});
    if (changed != 1) throw DataError(cashEntryNotOpenText());
}

CashEntryBlanking::CashEntryBlanking(Connection& connection, std::int64_t cod)
    : OpenCashEntryDeletion(connection, cod) {}

void CashEntryBlanking::run() {
    changeRow(
        QStringLiteral("Update Caixa Set Data = Null, Doc = '0', Historico = '0', Obs = Null, "
                       "Conta1 = 0, Conta2 = 0, Conta3 = 0, CdFormaPagto = 0, CdTipo = 1, "
                       "Credito = Null, Debito = Null, Saldo = Null, Ok = False "
                       "Where Cod = :Cod And Ok = False And CdTipo in (2,3)"));
}

CashEntryRemoval::CashEntryRemoval(Connection& connection, std::int64_t cod)
    : OpenCashEntryDeletion(connection, cod) {}

void CashEntryRemoval::run() {
    changeRow(
        QStringLiteral("Delete From Caixa Where Cod = :Cod And Ok = False And CdTipo in (2,3)"));
}

}  // namespace morven
