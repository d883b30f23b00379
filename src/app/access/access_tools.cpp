/*
 * Fills the main window's callbacks for login, closing, users and backup. They run after
 * installAccessTools has returned, so the hasher and the login flag are shared pointers held by
 * the lambdas, while menu, tab and settings are only referred to and must outlive them. The login
 * callback sets the flag that the closing callback reads.
 */
#include "access_tools.h"

#include <QCoreApplication>
#include <memory>

#include "auto_backup_run.h"
#include "data_error.h"
#include "dialogs.h"
#include "login_flow.h"
#include "password_hash.h"
#include "tab.h"
#include "tf_backup.h"
#include "tf_menu.h"
#include "tf_usuario.h"

namespace morven {

void installAccessTools(TFMenu& menu, TTab& tab, Settings& settings) {
    auto hasher = std::make_shared<PasswordHash>(settings);
    TFMenu* main = &menu;
    // The automatic backup runs on closing only after a login.
    auto loggedIn = std::make_shared<bool>(false);
    // The flag is assigned after runLogin returns, so while the inner callback closes the window
    // it still has its earlier value.
    menu.runLogin = [&tab, &settings, hasher, main, loggedIn](QWidget* parent) {
        *loggedIn = runLogin(tab, *hasher, parent, [main] {
            // The main window closes and the program ends.
            main->close();
            QCoreApplication::quit();
        });
        if (*loggedIn) warnOfStaleBackup(parent, settings);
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
