#pragma once

namespace morven {

class Settings;
class TFMenu;
class TTab;

// Gives the main window its login, user accounts and backup tools, and the
// rights of the account logged in: the screen registry's gate follows the
// access matrix for the session's roles. Each login starts with no roles (the
// menus are disabled while the login window is shown); once it ends the
// entries follow the new account, the status bar greets it and the open
// screens it may not use are closed.
void installAccessTools(TFMenu& menu, TTab& tab, Settings& settings);

}  // namespace morven
