#pragma once

#include <QDate>
#include <QObject>

#include "shell_settings.h"

class QLabel;
class QStatusBar;

namespace morven {

class TTab;

// The panels of the main window's status bar, left to right: the version,
// the maker's name and web address, an empty panel, the greeting of the
// account logged in with its roles, today's date, where the data is (the
// database file, or the server) and, on the server, whether the connection
// is encrypted. They are permanent panels: a short message of a screen
// shows beside them instead of hiding them.
class StatusPanels : public QObject {
    Q_OBJECT

  public:
    StatusPanels(QStatusBar* bar, TTab& tab, const ShellSettings& settings);

    // The greeting of the account logged in; hidden before a login.
    void showGreeting();
    // Today's date; the panel follows the clock across midnight.
    void showDay();
    // On the server: whether the connection is encrypted.
    void showConnectionSecurity();

  private:
    QLabel* addPanel(const char* name, const QString& text, int width = -1);
    // The database file's path, or the server's address and database.
    QString dataPlace() const;

    QStatusBar* bar_;
    TTab& tab_;
    QLabel* greeting_ = nullptr;
    QLabel* day_ = nullptr;
    QLabel* connection_ = nullptr;  // on the server only
    QDate shownDay_;
};

}  // namespace morven
