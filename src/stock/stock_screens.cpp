#include "stock_screens.h"

#include "screen_registry.h"
#include "tab.h"
#include "tf_estoque_tipo.h"
#include "tf_fabricante.h"
#include "tf_produtos.h"

namespace morven {

void registerStockScreens(ScreenRegistry& registry, TTab& tab) {
    ScreenRegistry* r = &registry;
    TTab* t = &tab;
    r->registerScreen(QStringLiteral("TFProdutos"), [r, t] { return new TFProdutos(*t, r); });
    r->registerScreen(QStringLiteral("TFFabricante"), [t] { return new TFFabricante(*t); });
    r->registerScreen(QStringLiteral("TFEstoqueTipo"), [t] { return new TFEstoqueTipo(*t); });
}

}  // namespace morven
