#pragma once

#include "child_screen.h"

namespace morven {

class DBGrid;
class DBNavigator;
class TTab;

// The creditors and suppliers register, edited through the navigator.
class TFPagtoCedente : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFPagtoCedente(TTab& tab, QWidget* parent = nullptr);

  protected:
    void FormClose() override;

  private:
    TTab& tab_;
};

}  // namespace morven
