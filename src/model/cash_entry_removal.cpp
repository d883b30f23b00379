#include "cash_entry_removal.h"

#include "cash_row_state.h"
#include "connection.h"
#include "data_error.h"
#include "query.h"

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

std::optional<Activity> OpenCashEntryDeletion::activity() const {
    return Activity{action::kCashEntryDeletion, QStringLiteral("Caixa"), cod_, removed_};
}

void OpenCashEntryDeletion::changeRow(const QString& sql) {
    // What the row held, for the log, before it is blanked or removed.
    Query row(&connection(), {QStringLiteral("Select Data, CdTipo, Credito, Debito, Historico"),
                              QStringLiteral("From Caixa"), QStringLiteral("Where Cod = :Cod")});
    row.setParam(QStringLiteral("Cod"), Value::integer(cod_));
    row.open();
    const bool credit = row.field(QStringLiteral("CdTipo")).asInteger() == 2;
    const Value amount =
        row.field(credit ? QStringLiteral("Credito") : QStringLiteral("Debito")).value();
    removed_ = QStringLiteral("Lançamento %1 de %2, %3 %4: %5")
                   .arg(QString::number(cod_),
                        activityDate(row.field(QStringLiteral("Data")).asDateTime().date()),
                        credit ? QStringLiteral("crédito") : QStringLiteral("débito"),
                        activityMoney(amount.isNull() ? Money() : amount.toMoney()),
                        row.field(QStringLiteral("Historico")).asString());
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
