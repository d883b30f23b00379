#include "cash_screens.h"

#include "screen_registry.h"
#include "tab.h"
#include "tf_contas.h"

namespace morven {

void registerCashScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    registry.registerScreen(QStringLiteral("TFContas"), [t] { return new TFContas(*t); });
}

}  // namespace morven
