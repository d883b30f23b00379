#pragma once

class QWidget;

namespace morven {

class Settings;

// The database of a start with the window, before the shared data module
// opens it:
//  - a first start, or one after a creation that was stopped, creates it;
//  - a database missing beside settings that already have its password means
//    the shop's data was moved or lost: the user is told so, and a new empty
//    database (with the same password) is created only after an explicit
//    "Sim" through the dialogs service.
// Returns false when there is no database to open (the answer was "Não"); the
// program then ends. Throws DataError when the database cannot be created.
// The --init and --demo commands create their databases on their own.
bool prepareDatabaseForStart(Settings& settings, QWidget* parent = nullptr);

}  // namespace morven
