#include "first_administrator.h"

#include "activity_log.h"
#include "connection.h"
#include "login_throttle.h"

namespace morven {

namespace {

const QString kAccounts = QStringLiteral("LoginAcesso");

}  // namespace

Roles FirstAdministrator::roles() {
    return Role::Vendedor | Role::Caixa | Role::Escritorio | Role::Admin;
}

FirstAdministrator::FirstAdministrator(Connection& connection, QString name, QString user,
                                       QString storedPassword)
    : Command(connection),
      name_(std::move(name)),
      user_(std::move(user)),
      stored_(std::move(storedPassword)) {}

QString FirstAdministrator::validate() {
    if (connection().scalar(QStringLiteral("Select count(*) From LoginAcesso")).toInteger() == 0)
        return {};
    return QStringLiteral(
        "Outra estação já cadastrou um usuário. Saia do programa e entre de novo com a sua "
        "conta.");
}

void FirstAdministrator::run() {
    key_ = connection().insert(kAccounts, {{QStringLiteral("Nome"), Value::text(name_)},
                                           {QStringLiteral("Usuario"), Value::text(user_)},
                                           {QStringLiteral("Senha"), Value::text(stored_)},
                                           {QStringLiteral("Admin"), Value::boolean(true)},
                                           {QStringLiteral("Vendedor"), Value::boolean(true)},
                                           {QStringLiteral("Caixa"), Value::boolean(true)},
                                           {QStringLiteral("Escritorio"), Value::boolean(true)},
                                           {QStringLiteral("Ativo"), Value::boolean(true)}});
    writeActivity(connection(),
                  {action::kAccountCreated, kAccounts, key_,
                   QStringLiteral("Usuario %1; papéis: %2; ativa").arg(user_, roleNames(roles()))});
}

std::optional<Activity> FirstAdministrator::activity() const {
    return Activity{action::kLogin, QString(), 0,
                    QStringLiteral("Primeiro acesso; papéis: %1").arg(roleNames(roles()))};
}

}  // namespace morven
