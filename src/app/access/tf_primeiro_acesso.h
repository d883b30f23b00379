#pragma once

#include <functional>

#include "entry_window.h"

class QFormLayout;
class QLineEdit;

namespace morven {

class PasswordBox;
class PasswordHash;
class TTab;

// The first start: there is no account yet, so instead of a login the
// window asks for the first administrator account (name, user name and the
// password typed twice). There is no built-in account or password. Creating
// the account (every role) logs it in and lets the user work; "Sair" ends the
// program; the close box, Alt+F4 and Esc do nothing.
class TFPrimeiroAcesso : public EntryWindow {
    Q_OBJECT

  public:
    TFPrimeiroAcesso(TTab& tab, const PasswordHash& hasher, QWidget* parent = nullptr);

  public slots:
    void BitBtn1Click();  // Criar Conta
    void BitBtn2Click();  // Sair

  private:
    // Name, user name and the password twice.
    QFormLayout* buildAccountForm();
    void refuse(const QString& text, QLineEdit* focus);
    // Stores the account and logs it in; false (told) when it is not stored.
    bool createAccount();

    TTab& tab_;
    const PasswordHash& hasher_;
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditUsuario = nullptr;
    PasswordBox* EditSenha = nullptr;
    PasswordBox* EditConfirma = nullptr;
};

}  // namespace morven
