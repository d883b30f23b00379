#pragma once

namespace morven {

class ScreenRegistry;
class Settings;
class TTab;

// The day's panel reads the tables of several areas (sales, cash, payables,
// tasks): it is registered with the program's own screens, not an area's.
void registerDayPanel(ScreenRegistry& registry, TTab& tab);

// At the end of a login: opens the panel when the shop asks for it
// ([Painel] AbrirAoEntrar, off unless set to true) and the account may use
// it; nothing is said otherwise.
void openDayPanelAtLogin(ScreenRegistry& registry, const Settings& settings);

}  // namespace morven
