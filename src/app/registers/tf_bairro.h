#pragma once

#include "simple_register.h"

namespace morven {

// The district register.
class TFBairro : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFBairro(TTab& tab, QWidget* parent = nullptr);
};

// The manufacturer register.
class TFFabricante : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFFabricante(TTab& tab, QWidget* parent = nullptr);
};

// The product type register: no code box, no duplicate check.
class TFEstoqueTipo : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFEstoqueTipo(TTab& tab, QWidget* parent = nullptr);

  public slots:
    void ButNovoClick() { ToolButton6Click(); }
    void ButCancelarClick() { ToolButton7Click(); }
    void ButSalvarClick() { ToolButton8Click(); }
    void ButSairClick() { ToolButton9Click(); }
};

}  // namespace morven
