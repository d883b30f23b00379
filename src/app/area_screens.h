#pragma once

namespace morven {

class ScreenRegistry;
class TTab;

// Registers the screens of every business area with the one-instance
// registry: the program's whole list of screens, for the main window and for
// the programs that open every screen (the benchmark). A new area adds its
// registration here.
void registerAreaScreens(ScreenRegistry& registry, TTab& tab);

}  // namespace morven
