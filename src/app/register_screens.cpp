#include "register_screens.h"

#include "screen_registry.h"
#include "tab.h"
#include "tf_bairro.h"
#include "tf_cidade.h"
#include "tf_forma_pagto.h"
#include "tf_pagto_cedente.h"

namespace morven {

void registerScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    registry.registerScreen(QStringLiteral("TFBairro"), [t] { return new TFBairro(*t); });
    registry.registerScreen(QStringLiteral("TFCidade"), [t] { return new TFCidade(*t); });
    registry.registerScreen(QStringLiteral("TFFabricante"), [t] { return new TFFabricante(*t); });
    registry.registerScreen(QStringLiteral("TFEstoqueTipo"), [t] { return new TFEstoqueTipo(*t); });
    registry.registerScreen(QStringLiteral("TFFormaPagto"), [t] { return new TFFormaPagto(*t); });
    registry.registerScreen(QStringLiteral("TFPagtoCedente"),
                            [t] { return new TFPagtoCedente(*t); });
}

}  // namespace morven
