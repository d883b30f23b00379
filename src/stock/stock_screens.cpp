#include "stock_screens.h"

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
    r->registerScreen(QStringLiteral("TFProdutos"), [r, t] { return new TFProdutos(*t, r); });
    r->registerScreen(QStringLiteral("TFCompras"), [r, t] { return new TFCompras(*t, r); });
    r->registerScreen(QStringLiteral("TFProdutosCons"), [t] { return new TFProdutosCons(*t); });
    r->registerScreen(QStringLiteral("TFEstoque"), [r, t] { return new TFEstoque(*t, r); });
    r->registerScreen(QStringLiteral("TFComprasCons"), [t] { return new TFComprasCons(*t); });
    r->registerScreen(QStringLiteral("TFConsignado"), [t] { return new TFConsignado(*t); });
    r->registerScreen(QStringLiteral("TFFabricante"), [t] { return new TFFabricante(*t); });
    r->registerScreen(QStringLiteral("TFEstoqueTipo"), [t] { return new TFEstoqueTipo(*t); });
}

}  // namespace morven
