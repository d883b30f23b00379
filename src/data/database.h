#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace morven {

class Connection;
class Settings;

// Opens the shop's database of a data folder, creating it (with its settings
// and password) when the folder holds none.
//
// A new database is made under a temporary name beside it (creationPath(),
// owner-only from its first byte), filled with the schema and first rows,
// closed with everything committed, and only then renamed to DBMorven.db. A
// creation stopped at any moment (power cut, kill) leaves either no
// DBMorven.db or a complete one; what it leaves behind is removed by the next
// creation or opening.
// Opening and creating refuse a data folder that is not safe
// (requireSafeFolder). The engine is chosen here; the rest of the program
// sees a Connection.
class Database {
  public:
    // What a data folder holds in place of its database.
    enum class State {
        Present,              // DBMorven.db exists
        NeverCreated,         // no database and no database password yet: a first start
        CreationInterrupted,  // no database; a creation was stopped before it ended
        Missing,              // no database, but the settings have its password: moved or lost
    };
    static State state(const Settings& settings);

    // Opens DBMorven.db of the settings' folder. When it does not exist and
    // createWhenMissing is true, creates it first (create()).
    // Never creates or overwrites anything when an existing file cannot be
    // opened. Throws DataError with a Portuguese text.
    static std::unique_ptr<Connection> open(Settings& settings, bool createWhenMissing);

    // Creates DBMorven.db with the schema and first rows, then runs fill (rows
    // of its own, such as a demonstration shop) before the database is put in
    // place. Generates the database password when the settings have none.
    // Throws DataError when the database exists or cannot be made; nothing is
    // left behind then.
    using Fill = std::function<void(Connection&)>;
    static void create(Settings& settings, const Fill& fill = {});

    // The temporary name of a database being created: DBMorven.db.criando.
    static QString creationPath(const Settings& settings);

    // Opens another database file with the installation's key (a backup
    // copy, to read it), as it is.
    static std::unique_ptr<Connection> openFile(const Settings& settings, const QString& path);
    static bool exists(const Settings& settings);

    // Makes the data folder when missing (with the folders above it), the
    // folder itself readable and writable by its owner only.
    static void createFolder(const QString& dir);
    // Refuses, with a plain text of what to fix (DataError), a data folder
    // that other users of the computer can write to, or one in which the
    // database, its journal, write-ahead log or memory index, a temporary
    // file of a creation, repair or restore, or the settings file is a
    // symbolic link: the program would write where the link points.
    // Opens and writes nothing; a missing folder passes (its opening says so).
    static void requireSafeFolder(const QString& dir);
    // Removes the database of the settings' folder with the engine's side
    // files (a database that must not be left behind half-made).
    static void discard(const Settings& settings);
};

}  // namespace morven
