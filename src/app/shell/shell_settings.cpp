/*
 * Collects the main window's settings in a plain struct, with defaults for the maker's name, the
 * backup folder and the calculator.
 */
#include "shell_settings.h"

#include <QDir>

#include "calculator.h"
#include "settings.h"

namespace morven {

QString ShellSettings::defaultCalculator() {
    // The qualified name selects the free function; without it the static member would call itself
    // endlessly.
    return morven::defaultCalculator();
}

ShellSettings ShellSettings::read(const Settings& settings) {
    ShellSettings s;
    s.makerName =
        settings.value(QStringLiteral("Maker/Name"), QStringLiteral("Trelvan")).toString();
    s.makerSite = settings.value(QStringLiteral("Maker/Site")).toString();
    s.helpPage = settings.value(QStringLiteral("Pages/Help")).toString();
    s.homePage = settings.value(QStringLiteral("Pages/Home")).toString();
    s.contactPage = settings.value(QStringLiteral("Pages/Contact")).toString();
    s.backupFolder = settings
                         .value(QStringLiteral("Backup/Folder"),
                                QDir::home().filePath(QStringLiteral("Trelvan/Morven/Backup")))
                         .toString();
    s.calculator = settings.value(QStringLiteral("Tools/Calculator")).toString();
    // Tested after reading instead of passed as a default, so a key that is present but blank also
    // leads to the search.
    if (s.calculator.isEmpty()) s.calculator = defaultCalculator();
    return s;
}

}  // namespace morven
