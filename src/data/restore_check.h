#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace morven {

// What a database about to take the shop's database's place holds, as the
// restore reads it (from the file, or from the server database the dump was
// restored into).
struct StoredSchema {
    // The schema version the database records (0 when it records none).
    int version = 0;
    // Each table, by its name in lower case, with its columns in lower case.
    std::map<QString, QStringList> tables;
    // What the program never creates and a restore must not bring in:
    // triggers, views, rules, functions; each as "gatilho Nome".
    QStringList foreignObjects;
};

// The rules of a restore, the same on both engines. Each throws DataError
// with a Portuguese text that names shown (the backup file) and what is
// wrong; the caller has replaced nothing yet.
//
// Before the copy is upgraded: a version not newer than this program's, no
// object the program does not create, and every table its own version
// already had (an older backup lacks only the tables later versions added,
// which the upgrade creates).
void requireRestorable(const StoredSchema& stored, const QString& shown);
// Once upgraded: every table and every column of the catalog.
void requireComplete(const StoredSchema& stored, const QString& shown);

// The first version of the schema that has the table (1 for the tables of
// the first version).
int tableSinceVersion(const QString& table);

}  // namespace morven
