#pragma once

#include <QString>

namespace morven {

class Settings;

// The installation settings the main window reads (morven.ini).
struct ShellSettings {
    QString makerName;     // status bar, second panel
    QString makerSite;     // status bar, third panel
    QString helpPage;      // "Informações"
    QString homePage;      // "Trelvan"
    QString contactPage;   // "Contato"
    QString backupFolder;  // "Pasta do Backup"
    QString calculator;    // command that starts a calculator; empty: none found

    static ShellSettings read(const Settings& settings);
    // The first of the usual Linux calculators found on the PATH.
    static QString defaultCalculator();
};

}  // namespace morven
