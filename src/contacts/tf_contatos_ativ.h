#pragma once

#include "modal_screen.h"

namespace morven {

class RecordEditor;
class RegisterForm;
class TTab;

// The contact activity types, shown modally by the contact book. The
// duplicate check runs over every row, the edited one included; the buttons
// are always enabled.
class TFContatosAtiv : public ModalScreen {
    Q_OBJECT

  public:
    explicit TFContatosAtiv(TTab& tab, QWidget* parent = nullptr);
    RegisterForm* form() const { return form_; }

  public slots:
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();

  protected:
    void FormClose() override;

  private:
    TTab& tab_;
    RegisterForm* form_ = nullptr;
    RecordEditor* editor_ = nullptr;
};

}  // namespace morven
