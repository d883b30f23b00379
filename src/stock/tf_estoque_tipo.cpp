#include "tf_estoque_tipo.h"

#include "screen_keys.h"
#include "tab.h"

namespace morven {

namespace {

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

TFEstoqueTipo::TFEstoqueTipo(TTab& tab, QWidget* parent)
    : SimpleRegister(tab, tab.TbProdutoTipo, tab.dsProdutoTipo, QStringLiteral("Estoque: Tipo"),
                     typeOptions(), {}, parent) {
    setObjectName(QStringLiteral("FEstoqueTipo"));
    keys().setEnterMovesFocus(false);
}

}  // namespace morven
