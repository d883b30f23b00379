#pragma once

#include <QString>
#include <memory>

namespace morven {

class Connection;
class Settings;

// Opens the shop's database of a data folder, creating it (with its settings
// and password) when the folder holds none.
class Database {
  public:
    // Opens DBMorven.db of the settings' folder. When it does not exist and
    // createWhenMissing is true, creates it with the schema and first rows.
    // Never creates or overwrites anything when an existing file cannot be
    // opened. Throws DataError with a Portuguese text.
    static std::unique_ptr<Connection> open(Settings& settings, bool createWhenMissing);
};

}  // namespace morven
