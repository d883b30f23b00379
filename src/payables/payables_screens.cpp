#include "payables_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_pagto_alterar.h"
#include "tf_pagto_baixa.h"
#include "tf_pagto_cedente.h"
#include "tf_pagto_parcelas.h"
#include "tf_pagto_pes_conta.h"
#include "tf_pagto_pesq_fornec.h"
#include "tf_pgto_pesq.h"

namespace morven {

void registerPayablesScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    registry.registerScreen(screen::TFPagtoCedente, [t] { return new TFPagtoCedente(*t); });
    ScreenRegistry* r = &registry;
    registry.registerScreen(screen::TFPagtoBaixa, [t, r] { return new TFPagtoBaixa(*t, r); });
    registry.registerScreen(screen::TFPagtoAlterar, [t, r] { return new TFPagtoAlterar(*t, r); });
    registry.registerScreen(screen::TFPgtoPesq, [t] { return new TFPgtoPesq(*t); });
    registry.registerScreen(screen::TFPagtoPesqFornec, [t] { return new TFPagtoPesqFornec(*t); });
    registry.registerScreen(screen::TFPagtoPesConta, [t] { return new TFPagtoPesConta(*t); });
    registry.registerScreen(screen::TFPagtoParcelas, [t, r] { return new TFPagtoParcelas(*t, r); });
}

}  // namespace morven
