#pragma once

namespace morven {

class ScreenRegistry;
class TTab;

// Registers the screens of the accounts and the program's tools (the
// activity log, the day's panel) with the one-instance registry.
void registerAccessScreens(ScreenRegistry& registry, TTab& tab);

}  // namespace morven
