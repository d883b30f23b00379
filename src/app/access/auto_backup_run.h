#pragma once

#include <QDateTime>
#include <functional>

class QWidget;

namespace morven {

class Settings;
class TTab;

// As the program closes: when the automatic backup is due, closes the
// program's connection and makes the copy into the backup folder (the one the
// backup window remembers, or "Pasta do Backup"), with a progress dialog. A
// failure is reported through the dialogs service. True when a copy was made.
bool runAutoBackupOnClose(QWidget* parent, TTab& tab, Settings& settings,
                          const std::function<QDateTime()>& clock = {});

// At start: warns when the last backup is older than a week, or none was made.
void warnOfStaleBackup(QWidget* parent, Settings& settings,
                       const std::function<QDateTime()>& clock = {});

}  // namespace morven
