#pragma once

#include "simple_register.h"

namespace morven {

// The district register.
class TFBairro : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFBairro(TTab& tab, QWidget* parent = nullptr);
};

}  // namespace morven
