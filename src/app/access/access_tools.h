#pragma once

namespace morven {

class Settings;
class TFMenu;
class TTab;

// Gives the main window its login, user accounts and backup tools.
void installAccessTools(TFMenu& menu, TTab& tab, Settings& settings);

}  // namespace morven
