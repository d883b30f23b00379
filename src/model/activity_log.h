#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace morven {

class Connection;

// One line of the activity log: what was done (the action, "Conclusão do
// pedido"), to what (the table and the row's key) and a short text of what
// changed. Never a password or any other secret.
struct Activity {
    QString action;
    QString object;
    std::int64_t key = 0;
    QString text;
};

// Writes the line, stamped with the moment, the workstation and the account
// of the session, inside the transaction the caller holds (in one of its own
// when none is open). Texts longer than the column are cut. Throws DataError.
void writeActivity(Connection& connection, const Activity& activity);

// Logs every deletion of the connection's transactions (its rows deleted,
// by table and key) as "Exclusão", just before the commit, unless the
// transaction already wrote its own line (a command logs what it removes in
// its own words).
void installActivityLog(Connection& connection);

}  // namespace morven
