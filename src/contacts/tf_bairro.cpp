#include "tf_bairro.h"

#include "duplicate_check.h"
#include "screen_keys.h"
#include "tab.h"

namespace morven {

TFBairro::TFBairro(TTab& tab, QWidget* parent)
    : SimpleRegister(
          tab, tab.TbBairro, tab.dsBairro, QStringLiteral("Bairro"),
          RegisterForm::Options::nameOnly(30),
          {nameCheckLines(QStringLiteral("Bairro")), QStringLiteral("Bairro já cadastrada!")},
          parent) {
    setObjectName(QStringLiteral("FBairro"));
    keys().setEnterMovesFocus(false);
}

}  // namespace morven
