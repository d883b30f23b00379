#include "register_screens.h"

#include "screen_registry.h"
#include "tab.h"

namespace morven {

void registerScreens(ScreenRegistry& registry, TTab& tab) {
    Q_UNUSED(registry);
    Q_UNUSED(tab);
}

}  // namespace morven
