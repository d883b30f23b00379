#include "tf_fabricante.h"

#include "duplicate_check.h"
#include "screen_keys.h"
#include "tab.h"

namespace morven {

TFFabricante::TFFabricante(TTab& tab, QWidget* parent)
    : SimpleRegister(tab, tab.TbProdutosFabric, tab.dsProdutosFabric, QStringLiteral("Fabricante"),
                     RegisterForm::Options::nameOnly(25),
                     {nameCheckLines(QStringLiteral("ProdutosFabric")),
                      QStringLiteral("Fabricante já cadastrado!")},
                     parent) {
    setObjectName(QStringLiteral("FFabricante"));
    keys().setEnterMovesFocus(false);
}

}  // namespace morven
