#include "access_tools.h"

#include <QCoreApplication>
#include <memory>

#include "access_rules.h"
#include "auto_backup_run.h"
#include "data_error.h"
#include "day_panel_screens.h"
#include "dialogs.h"
#include "login_flow.h"
#include "password_hash.h"
#include "screen_registry.h"
#include "session.h"
#include "tab.h"
#include "tf_backup.h"
#include "tf_menu.h"
#include "tf_usuario.h"

namespace morven {

namespace {

// The entries, the greeting and the open screens follow the session.
void followSession(TFMenu& menu, bool closeRefused) {
    menu.updateActions();
    menu.showGreeting();
    if (closeRefused) menu.registry().closeRefused();
}

}  // namespace

void installAccessTools(TFMenu& menu, TTab& tab, Settings& settings) {
    auto hasher = std::make_shared<PasswordHash>(settings);
    TFMenu* main = &menu;
    // The automatic backup runs on closing only after a login.
    auto loggedIn = std::make_shared<bool>(false);
    menu.registry().setGate([](const QString& name) { return mayUse(Session::roles(), name); });
    menu.runLogin = [&tab, &settings, hasher, main, loggedIn](QWidget* parent) {
        // A login starts with no roles: nothing opens while its window shows.
        Session::logOut();
        followSession(*main, false);
        *loggedIn = runLogin(tab, *hasher, parent, [main] {
            // The main window closes and the program ends.
            main->close();
            QCoreApplication::quit();
        });
        followSession(*main, true);
        if (!*loggedIn) return;
        warnOfStaleBackup(parent, settings);
        openDayPanelAtLogin(main->registry(), settings);
    };
    menu.onClosing = [&tab, &settings, loggedIn](QWidget* parent) {
        if (*loggedIn) runAutoBackupOnClose(parent, tab, settings);
    };
    menu.showUsersWindow = [&tab, hasher](QWidget* parent) {
        try {
            TFUsuario window(tab, *hasher, parent);
            window.exec();
        } catch (const DataError& e) {
            Dialogs::instance().error(parent, e.fullText());
        }
    };
    menu.showBackupWindow = [&tab, &settings](QWidget* parent) {
        TFBackup window(tab, settings, parent);
        window.exec();
    };
}

}  // namespace morven
