#pragma once

#include "simple_register.h"

namespace morven {

class DBLookupComboBox;

// The city register: the district model plus the state list.
class TFCidade : public SimpleRegister {
    Q_OBJECT

  public:
    explicit TFCidade(TTab& tab, QWidget* parent = nullptr);

  protected:
    void beforeSave() override;

  private:
    DBLookupComboBox* states_ = nullptr;
};

}  // namespace morven
