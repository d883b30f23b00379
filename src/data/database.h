#pragma once

#include <QString>
#include <memory>

namespace morven {

class Connection;
class Settings;

// Opens the shop's database of a data folder, creating it (with its settings
// and password) when the folder holds none.
// The engine is chosen here; the rest of the program sees a Connection.
class Database {
  public:
    // Opens DBMorven.db of the settings' folder. When it does not exist and
    // createWhenMissing is true, creates it with the schema and first rows;
    // the database of an older version of the program is brought up to this
    // one. Never creates or overwrites anything when an existing file cannot
    // be opened. Throws DataError with a Portuguese text.
    static std::unique_ptr<Connection> open(Settings& settings, bool createWhenMissing);
    // Opens another database file with the installation's key (a backup
    // copy, to read it), as it is.
    static std::unique_ptr<Connection> openFile(const Settings& settings, const QString& path);
    static bool exists(const Settings& settings);
    // Removes the database of the settings' folder with the engine's side
    // files (a database that must not be left behind half-made).
    static void discard(const Settings& settings);
};

}  // namespace morven
