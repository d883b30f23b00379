#include "account_deletion.h"

#include <QStringList>

#include "connection.h"
#include "data_error.h"
#include "table.h"

namespace morven {

namespace {

struct Use {
    const char* sql;    // counts the rows that refer to :Cod
    const char* where;  // where they are, as the message says it
};

// The references to an account of each level. Cash rows deleted on the cash
// screen (type 1) are skipped by every list and do not count.
const Use kUses[3][3] = {
    {{"Select count(*) From Caixa Where Conta1 = :Cod And (CdTipo Is Null Or CdTipo <> 1)",
      "no caixa"},
     {"Select count(*) From Pagtos Where CdConta1 = :Cod", "nas contas a pagar"},
     {"Select count(*) From Vendedor Where Conta1 = :Cod", "no cadastro de colaboradores"}},
    {{"Select count(*) From Caixa Where Conta2 = :Cod And (CdTipo Is Null Or CdTipo <> 1)",
      "no caixa"},
     {"Select count(*) From Pagtos Where CdConta2 = :Cod", "nas contas a pagar"},
     {"Select count(*) From Vendedor Where Conta2 = :Cod", "no cadastro de colaboradores"}},
    {{"Select count(*) From Caixa Where Conta3 = :Cod And (CdTipo Is Null Or CdTipo <> 1)",
      "no caixa"},
     {"Select count(*) From Pagtos Where CdConta3 = :Cod", "nas contas a pagar"},
     {"Select count(*) From Vendedor Where Conta3 = :Cod", "no cadastro de colaboradores"}},
};

const char* const kChildren[2] = {"Select count(*) From Conta2 Where CDConta1 = :Cod",
                                  "Select count(*) From Conta3 Where CdConta2 = :Cod"};

QString joinPlaces(const QStringList& places) {
    if (places.size() == 1) return places.front();
    return places.mid(0, places.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           places.back();
}

}  // namespace

QString accountDeletionRefusal(Connection& connection, int level, std::int64_t code,
                               const QString& name) {
    if (level < 1 || level > 3) return {};
    const Params params{{QStringLiteral("Cod"), Value::integer(code)}};
    if (level < 3 &&
        connection.scalar(QString::fromLatin1(kChildren[level - 1]), params).toInteger() > 0)
        return QStringLiteral(
                   "A conta \"%1\" tem contas do nível %2 ligadas a ela e não pode ser excluída. "
                   "Exclua antes as contas do nível %2.")
            .arg(name)
            .arg(level + 1);
    QStringList places;
    for (const Use& use : kUses[level - 1])
        if (connection.scalar(QString::fromLatin1(use.sql), params).toInteger() > 0)
            places << QString::fromUtf8(use.where);
    if (places.isEmpty()) return {};
    return QStringLiteral("A conta \"%1\" não pode ser excluída: ela é usada %2.")
        .arg(name, joinPlaces(places));
}

AccountDeletion::AccountDeletion(Connection& connection, Table& accounts, int level)
    : Command(connection),
      accounts_(accounts),
      level_(level),
      code_(accounts.field(QStringLiteral("Cod")).asInteger()),
      name_(accounts.field(QStringLiteral("Nome")).asString()) {
    touching(accounts);
}

QString AccountDeletion::validate() {
    return accountDeletionRefusal(connection(), level_, code_, name_);
}

void AccountDeletion::run() {
    if (!accounts_.locate(QStringLiteral("Cod"), Value::integer(code_)))
        throw DataError(QStringLiteral("A conta \"%1\" não está mais na lista.").arg(name_));
    accounts_.remove();
}

std::optional<Activity> AccountDeletion::activity() const {
    return Activity{action::kAccountDeletion, accounts_.tableName(), code_,
                    QStringLiteral("Conta do nível %1: %2").arg(QString::number(level_), name_)};
}

}  // namespace morven
