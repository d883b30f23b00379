#include "sales_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_clientes.h"
#include "tf_itens_vendidos.h"
#include "tf_pedido.h"
#include "tf_pedido_consulta.h"
#include "tf_resumo_vendas.h"

namespace morven {

void registerSalesScreens(ScreenRegistry& registry, TTab& tab) {
    ScreenRegistry* r = &registry;
    TTab* t = &tab;
    r->registerScreen(screen::TFClientes, [r, t] { return new TFClientes(*t, r); });
    r->registerScreen(screen::TFPedidoConsulta, [t] { return new TFPedidoConsulta(*t); });
    r->registerScreen(screen::TFItensVendidos, [t] { return new TFItensVendidos(*t); });
    r->registerScreen(screen::TFResumoVendas, [t] { return new TFResumoVendas(*t); });
    r->registerScreen(screen::TFPedido, [r, t] { return new TFPedido(*t, r); });
}

}  // namespace morven
