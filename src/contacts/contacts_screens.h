#pragma once

namespace morven {

class ScreenRegistry;
class TTab;

// Registers the screens of this business area with the one-instance registry.
void registerContactsScreens(ScreenRegistry& registry, TTab& tab);

}  // namespace morven
