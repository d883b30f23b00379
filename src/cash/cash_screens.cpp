#include "cash_screens.h"

#include "screen_registry.h"
#include "tab.h"
#include "tf_contas.h"
#include "tf_forma_pagto.h"

namespace morven {

void registerCashScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    registry.registerScreen(QStringLiteral("TFContas"), [t] { return new TFContas(*t); });
    registry.registerScreen(QStringLiteral("TFFormaPagto"), [t] { return new TFFormaPagto(*t); });
}

}  // namespace morven
