#pragma once

#include "simple_register.h"

namespace morven {

// The manufacturer register.
class TFFabricante : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFFabricante(TTab& tab, QWidget* parent = nullptr);
};

}  // namespace morven
