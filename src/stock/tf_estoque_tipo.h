#pragma once

#include "simple_register.h"

namespace morven {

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
