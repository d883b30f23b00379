#pragma once

#include <QString>

namespace morven {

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

}  // namespace morven
