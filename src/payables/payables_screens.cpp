#include "payables_screens.h"

#include "screen_registry.h"
#include "tab.h"

namespace morven {

void registerPayablesScreens(ScreenRegistry& registry, TTab& tab) {
    Q_UNUSED(registry);
    Q_UNUSED(tab);
}

}  // namespace morven
