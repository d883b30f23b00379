#include "sales_screens.h"

#include "screen_registry.h"
#include "tab.h"
#include "tf_clientes.h"
#include "tf_pedido.h"

namespace morven {

void registerSalesScreens(ScreenRegistry& registry, TTab& tab) {
    ScreenRegistry* r = &registry;
    TTab* t = &tab;
    r->registerScreen(QStringLiteral("TFClientes"), [r, t] { return new TFClientes(*t, r); });
    r->registerScreen(QStringLiteral("TFPedido"), [r, t] { return new TFPedido(*t, r); });
}

}  // namespace morven
