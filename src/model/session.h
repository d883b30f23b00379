#pragma once

#include <QFlags>
#include <QString>

namespace morven {

class Settings;

// What an account may do. An account may hold several roles.
enum class Role : unsigned {
    Vendedor = 0x1,    // orders and quotes, customers, the product query, tasks, contacts
    Caixa = 0x2,       // receipts, returns, cash movements, the cash query
    Escritorio = 0x4,  // purchases, stock, consignment, payables, closing, registers
    Admin = 0x8,       // everything, and alone the accounts' and the program's tools
};
Q_DECLARE_FLAGS(Roles, Role)
Q_DECLARE_OPERATORS_FOR_FLAGS(Roles)

// The roles of an account from its stored flags. An account of an older
// database has none of the three working flags: it holds those three (never
// Admin, which is exactly the stored flag) until an administrator edits it.
// An administrator holds every role.
Roles accountRoles(bool admin, bool vendedor, bool caixa, bool escritorio);
// "Vendedor, Caixa", in the order of the roles; "nenhuma" when empty.
QString roleNames(Roles roles);

// Who works on this copy of the program, and where: the account logged in
// (empty, without roles, before a login) and the workstation's name
// ([Estacao] Nome in morven.ini, else the computer's name).
class Session {
  public:
    static void logIn(const QString& account, const QString& name, Roles roles);
    static void logOut();
    static bool loggedIn();
    // The user name of the account (its Usuario).
    static QString account();
    // The person's name (its Nome).
    static QString name();
    static Roles roles();

    static void setWorkstation(const QString& name);
    static QString workstation();
    // The workstation's name as the settings give it.
    static QString workstationOf(const Settings& settings);
};

}  // namespace morven
