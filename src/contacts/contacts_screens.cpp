#include "contacts_screens.h"

#include "screen_registry.h"
#include "tab.h"

namespace morven {

void registerContactsScreens(ScreenRegistry& registry, TTab& tab) {
    Q_UNUSED(registry);
    Q_UNUSED(tab);
}

}  // namespace morven
