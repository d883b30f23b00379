#pragma once

#include <functional>

#include "modal_screen.h"

class QLineEdit;

namespace morven {

class PasswordBox;
class PasswordHash;
class TTab;

// The first start: there is no account yet, so instead of a login the
// window asks for the first administrator account (name, user name and the
// password typed twice). There is no built-in account or password. Creating
// the account lets the user work; "Sair" ends the program; the close box,
// Alt+F4 and Esc do nothing.
class TFPrimeiroAcesso : public ModalScreen {
    Q_OBJECT

  public:
    TFPrimeiroAcesso(TTab& tab, const PasswordHash& hasher, QWidget* parent = nullptr);

    // Ends the program; called after the window is done with a rejected result.
    std::function<void()> endProgram;

  public slots:
    void BitBtn1Click();  // Criar Conta
    void BitBtn2Click();  // Sair

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;

  private:
    void refuse(const QString& text, QLineEdit* focus);

    TTab& tab_;
    const PasswordHash& hasher_;
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditUsuario = nullptr;
    PasswordBox* EditSenha = nullptr;
    PasswordBox* EditConfirma = nullptr;
    bool leaving_ = false;
};

}  // namespace morven
