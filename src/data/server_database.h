#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace morven {

class Connection;
class Settings;

// The shop's database on a server ([Database] Engine=postgresql in
// morven.ini): the same tables, indexes and first rows as the file, made in
// the server database the settings name, which its administrator created
// empty.
class ServerDatabase {
  public:
    // Connects to the server database. When it holds no tables yet and
    // createWhenMissing is true, creates the schema and first rows first,
    // in one transaction. Throws DataError with a Portuguese text.
    static std::unique_ptr<Connection> open(const Settings& settings, bool createWhenMissing);

    // Copies the shop of the data folder's file to the server database in
    // one transaction, then compares every table's row count and money sums
    // on both sides before it commits. The server database must hold no
    // tables. progress is told each table's name as it is copied. Returns
    // a short account of what was copied; throws DataError, with nothing
    // left on the server, on any failure.
    using Progress = std::function<void(const QString& table, long long rows)>;
    static QString copyFromFile(const Settings& settings, const Progress& progress = {});

    // Connects without looking at what the database holds.
    static std::unique_ptr<Connection> connect(const Settings& settings);
    // Creates the schema and first rows on a connection to an empty database.
    static void createSchema(Connection& connection);
};

}  // namespace morven
