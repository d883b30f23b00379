#include "cash_entry_removal.h"

#include "connection.h"
#include "data_error.h"

namespace morven {

QString cashEntryNotOpenText() {
    return QStringLiteral(
        "Este lançamento não está mais em aberto: foi confirmado ou excluído em outro terminal. "
        "Os dados foram recarregados.");
}

void blankCashEntry(Connection& connection, std::int64_t cod) {
    const int changed = connection.execute(
        QStringLiteral("Update Caixa Set Data = Null, Doc = '0', Historico = '0', Obs = Null, "
                       "Conta1 = 0, Conta2 = 0, Conta3 = 0, CdFormaPagto = 0, CdTipo = 1, "
                       "Credito = Null, Debito = Null, Saldo = Null, Ok = False "
                       "Where Cod = :Cod And Ok = False And CdTipo in (2,3)"),
        {{QStringLiteral("Cod"), Value::integer(cod)}});
    if (changed != 1) throw DataError(cashEntryNotOpenText());
}

void removeCashEntry(Connection& connection, std::int64_t cod) {
    const int changed = connection.execute(
        QStringLiteral("Delete From Caixa Where Cod = :Cod And Ok = False And CdTipo in (2,3)"),
        {{QStringLiteral("Cod"), Value::integer(cod)}});
    if (changed != 1) throw DataError(cashEntryNotOpenText());
}

}  // namespace morven
