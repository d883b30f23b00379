#pragma once

#include <QString>

namespace morven {

class Connection;
class Settings;

// The server of a shop whose database is not in its file: [Database]
// Engine=postgresql in morven.ini, with Host, Port, Name, User, Password
// (or Service, a libpq service name) and SslMode.
bool usesServer(const Settings& settings);
// libpq's connection line: keyword='value' with quotes and backslashes of
// a value escaped, so that no value can add a keyword of its own.
QString serverConnection(const Settings& settings);
// Where the server database is, for messages (no password).
QString serverDescription(const Settings& settings);

// The encryption the connection asks for (libpq's sslmode): SslMode as
// written; when it is not, "require" for a server reached over the network,
// so that a connection never falls back to plain text unseen (SslMode=disable
// turns it off). Empty when nothing is asked: every Host is a Unix socket's
// folder (a path, where libpq has no encryption), or a Service names the
// server, whose own entry says it.
QString serverSslMode(const Settings& settings);

// Whether the connection is to the server and encrypted (libpq's own word
// on the open connection). Throws DataError when the connection was lost and
// cannot be made again.
bool isEncrypted(Connection& connection);

}  // namespace morven
