#include "cash_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_caixa.h"
#include "tf_caixa_cons.h"
#include "tf_caixa_fech.h"
#include "tf_caixa_receb.h"
#include "tf_caixa_verif.h"
#include "tf_config_pix.h"
#include "tf_contas.h"
#include "tf_forma_pagto.h"

namespace morven {

void registerCashScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    ScreenRegistry* r = &registry;
    registry.registerScreen(screen::TFContas, [t] { return new TFContas(*t); });
    registry.registerScreen(screen::TFFormaPagto, [t] { return new TFFormaPagto(*t); });
    registry.registerScreen(screen::TFConfigPix, [t] { return new TFConfigPix(*t); });
    registry.registerScreen(screen::TFCaixa, [t, r] { return new TFCaixa(*t, r); });
    registry.registerScreen(screen::TFCaixaReceb, [t] { return new TFCaixaReceb(*t); });
    registry.registerScreen(screen::TFCaixaFech, [t] { return new TFCaixaFech(*t); });
    registry.registerScreen(screen::TFCaixaCons, [t] { return new TFCaixaCons(*t); });
    registry.registerScreen(screen::TFCaixaVerif, [t] { return new TFCaixaVerif(*t); });
}

}  // namespace morven
