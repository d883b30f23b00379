#include "session.h"

#include <QStringList>
#include <QSysInfo>

#include "settings.h"

namespace morven {

namespace {

struct State {
    QString account;
    QString name;
    Roles roles;
    QString workstation;
    bool loggedIn = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

Roles accountRoles(bool admin, bool vendedor, bool caixa, bool escritorio) {
    if (admin) return Role::Vendedor | Role::Caixa | Role::Escritorio | Role::Admin;
    if (!vendedor && !caixa && !escritorio) return Role::Vendedor | Role::Caixa | Role::Escritorio;
    Roles roles;
    roles.setFlag(Role::Vendedor, vendedor);
    roles.setFlag(Role::Caixa, caixa);
    roles.setFlag(Role::Escritorio, escritorio);
    return roles;
}

QString roleNames(Roles roles) {
    QStringList names;
    if (roles.testFlag(Role::Vendedor)) names << QStringLiteral("Vendedor");
    if (roles.testFlag(Role::Caixa)) names << QStringLiteral("Caixa");
    if (roles.testFlag(Role::Escritorio)) names << QStringLiteral("Escritório");
    if (roles.testFlag(Role::Admin)) names << QStringLiteral("Admin");
    return names.isEmpty() ? QStringLiteral("nenhuma") : names.join(QStringLiteral(", "));
}

void Session::logIn(const QString& account, const QString& name, Roles roles) {
    state().account = account;
    state().name = name;
    state().roles = roles;
    state().loggedIn = true;
}

void Session::logOut() {
    state().account.clear();
    state().name.clear();
    state().roles = {};
    state().loggedIn = false;
}

bool Session::loggedIn() {
    return state().loggedIn;
}

QString Session::account() {
    return state().account;
}

QString Session::name() {
    return state().name;
}

Roles Session::roles() {
    return state().roles;
}

void Session::setWorkstation(const QString& name) {
    state().workstation = name;
}

QString Session::workstation() {
    return state().workstation.isEmpty() ? QSysInfo::machineHostName() : state().workstation;
}

QString Session::workstationOf(const Settings& settings) {
    const QString named = settings.value(QStringLiteral("Estacao/Nome")).toString().trimmed();
    return named.isEmpty() ? QSysInfo::machineHostName() : named;
}

}  // namespace morven
