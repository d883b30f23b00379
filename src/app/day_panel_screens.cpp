#include "day_panel_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "settings.h"
#include "tab.h"
#include "tf_painel_dia.h"

namespace morven {

void registerDayPanel(ScreenRegistry& registry, TTab& tab) {
    ScreenRegistry* r = &registry;
    TTab* t = &tab;
    r->registerScreen(screen::TFPainelDia, [r, t] { return new TFPainelDia(*t, r); });
    if (r->caption(screen::TFPainelDia) == screen::TFPainelDia)
        r->setCaption(screen::TFPainelDia, QStringLiteral("Painel do Dia"));
}

void openDayPanelAtLogin(ScreenRegistry& registry, const Settings& settings) {
    if (!settings.value(QStringLiteral("Painel/AbrirAoEntrar"), false).toBool()) return;
    if (registry.allows(screen::TFPainelDia)) registry.open(screen::TFPainelDia);
}

}  // namespace morven
