#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "money.h"

namespace morven {

class Connection;
class Settings;

// One line of the activity log: what was done (the action, "Conclusão do
// pedido"), to what (the table and the row's key) and a short text of what
// changed. Never a password or any other secret. The account is the
// session's unless one is given (a refused login names the user typed).
struct Activity {
    QString action;
    QString object;
    std::int64_t key = 0;
    QString text;
    std::optional<QString> account = std::nullopt;
};

// Writes the line, stamped with the moment (now unless given), the
// workstation and the account, inside the transaction the caller holds (in
// one of its own when none is open). Texts longer than the column are cut.
// Throws DataError.
void writeActivity(Connection& connection, const Activity& activity, const QDateTime& moment = {});

// An account name as the log stores it (cut to its column), for looking
// lines up by account.
QString activityAccountText(const QString& account);

// Writes the line on the shop's database of the settings (file, when it names
// another database file) through a connection of its own, opened and closed
// for it: the record of work done while the program's connection is closed
// (a backup, a restore, a repair). Throws DataError.
void writeActivityOn(Settings& settings, const Activity& activity, const QString& file = {});

// Logs every deletion of the connection's transactions (its rows deleted,
// by table and key) as "Exclusão", just before the commit, unless the
// transaction already wrote its own line (a command logs what it removes in
// its own words).
void installActivityLog(Connection& connection);

// The actions the program's own work writes, each named once here.
namespace action {
inline const QString kOrderConclusion = QStringLiteral("Conclusão do pedido");
inline const QString kQuoteRemoval = QStringLiteral("Remoção do orçamento");
inline const QString kOrderReceipt = QStringLiteral("Recebimento do pedido");
inline const QString kOrderReturn = QStringLiteral("Retorno do pedido");
inline const QString kCashClosing = QStringLiteral("Fechamento do caixa");
inline const QString kCashBalances = QStringLiteral("Atualização dos saldos");
inline const QString kCashEntryDeletion = QStringLiteral("Exclusão do lançamento");
inline const QString kProfitRecompute = QStringLiteral("Recálculo dos lucros");
inline const QString kInstallments = QStringLiteral("Lançamento de parcelas");
inline const QString kSettlement = QStringLiteral("Baixa de parcela");
inline const QString kInstallmentChange = QStringLiteral("Parcela alterada");
inline const QString kPurchasePosting = QStringLiteral("Lançamento da compra");
inline const QString kStockCheckClearing = QStringLiteral("Limpeza da conferência");
inline const QString kCostFill = QStringLiteral("Preenchimento do custo");
inline const QString kConsignmentRemoval = QStringLiteral("Remoção do consignado");
inline const QString kConsignmentItemRemoval = QStringLiteral("Remoção de item do consignado");
inline const QString kAccountDeletion = QStringLiteral("Exclusão de conta");
inline const QString kPriceChange = QStringLiteral("Preço alterado");
inline const QString kStockChange = QStringLiteral("Estoque alterado");
inline const QString kBackup = QStringLiteral("Backup");
inline const QString kAutoBackup = QStringLiteral("Backup automático");
inline const QString kRestore = QStringLiteral("Restauração");
inline const QString kRepair = QStringLiteral("Reparo");
inline const QString kLogin = QStringLiteral("Login");
inline const QString kLoginRefused = QStringLiteral("Login recusado");
inline const QString kAccountCreated = QStringLiteral("Conta criada");
inline const QString kAccountChanged = QStringLiteral("Conta alterada");
inline const QString kPixSettings = QStringLiteral("PIX configurado");
}  // namespace action

// Amounts, numbers and dates as the log's texts write them: "R$ 1.234,56",
// an order's "00012", "05/03/2024", "1 item" and "3 itens".
QString activityMoney(Money amount);
QString activityOrder(std::int64_t order);
QString activityDate(const QDate& date);
QString activityCount(qint64 count, const QString& one, const QString& many);

}  // namespace morven
