#include "stock_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_compras.h"
#include "tf_compras_cons.h"
#include "tf_consignado.h"
#include "tf_estoque.h"
#include "tf_estoque_tipo.h"
#include "tf_fabricante.h"
#include "tf_produtos.h"
#include "tf_produtos_cons.h"

namespace morven {

void registerStockScreens(ScreenRegistry& registry, TTab& tab) {
    ScreenRegistry* r = &registry;
    TTab* t = &tab;
    r->registerScreen(screen::TFProdutos, [r, t] { return new TFProdutos(*t, r); });
    r->registerScreen(screen::TFCompras, [r, t] { return new TFCompras(*t, r); });
    r->registerScreen(screen::TFProdutosCons, [t] { return new TFProdutosCons(*t); });
    r->registerScreen(screen::TFEstoque, [r, t] { return new TFEstoque(*t, r); });
    r->registerScreen(screen::TFComprasCons, [t] { return new TFComprasCons(*t); });
    r->registerScreen(screen::TFConsignado, [t] { return new TFConsignado(*t); });
    r->registerScreen(screen::TFFabricante, [t] { return new TFFabricante(*t); });
    r->registerScreen(screen::TFEstoqueTipo, [t] { return new TFEstoqueTipo(*t); });
}

}  // namespace morven
