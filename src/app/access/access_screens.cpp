#include "access_screens.h"

#include "day_panel_screens.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_registro_atividades.h"

namespace morven {

void registerAccessScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    registry.registerScreen(screen::TFRegistroAtividades,
                            [t] { return new TFRegistroAtividades(*t); });
    registerDayPanel(registry, tab);
}

}  // namespace morven
