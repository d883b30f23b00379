#pragma once

namespace morven {

class ScreenRegistry;
class TTab;

// Registers the screens of the program with the one-instance registry, so
// that the menu, the tool bar and the "+" labels can open them by class.
void registerScreens(ScreenRegistry& registry, TTab& tab);

}  // namespace morven
