#include "tf_bairro.h"

#include "screen_keys.h"
#include "tab.h"

namespace morven {

namespace {

QStringList checkLines(const char* table) {
    return {QStringLiteral("Select *"), QStringLiteral("From ") + QLatin1String(table),
            QStringLiteral("Where Cod > 0"), QStringLiteral("Order by Nome")};
}

RegisterForm::Options nameOnly(int length) {
    RegisterForm::Options o;
    o.nameLength = length;
    return o;
}

RegisterForm::Options typeOptions() {
    RegisterForm::Options o;
    o.codeBox = false;
    o.buttonNames = {QStringLiteral("ButNovo"), QStringLiteral("ButCancelar"),
                     QStringLiteral("ButSalvar"), QStringLiteral("ButSair")};
    o.hints = {QString(), QString(), QString(), QStringLiteral("Sair")};
    o.gridFields = {QStringLiteral("Cod"), QStringLiteral("Nome")};
    o.gridTitles = {QStringLiteral("Cod"), QStringLiteral("Nome")};
    return o;
}

}  // namespace

TFBairro::TFBairro(TTab& tab, QWidget* parent)
    : SimpleRegister(tab, tab.TbBairro, tab.dsBairro, QStringLiteral("Bairro"), nameOnly(30),
                     {checkLines("Bairro"), QStringLiteral("Bairro já cadastrada!")}, parent) {
    setObjectName(QStringLiteral("FBairro"));
    keys().setEnterMovesFocus(false);
}

TFFabricante::TFFabricante(TTab& tab, QWidget* parent)
    : SimpleRegister(tab, tab.TbProdutosFabric, tab.dsProdutosFabric, QStringLiteral("Fabricante"),
                     nameOnly(25),
                     {checkLines("ProdutosFabric"), QStringLiteral("Fabricante já cadastrado!")},
                     parent) {
    setObjectName(QStringLiteral("FFabricante"));
    keys().setEnterMovesFocus(false);
}

TFEstoqueTipo::TFEstoqueTipo(TTab& tab, QWidget* parent)
    : SimpleRegister(tab, tab.TbProdutoTipo, tab.dsProdutoTipo, QStringLiteral("Estoque: Tipo"),
                     typeOptions(), {}, parent) {
    setObjectName(QStringLiteral("FEstoqueTipo"));
    keys().setEnterMovesFocus(false);
}

}  // namespace morven
