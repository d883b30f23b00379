#pragma once

#include "modal_screen.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace morven {

class DataSource;
class Dataset;
class DBNavigator;
class PasswordBox;
class PasswordHash;
class Query;
class TTab;

// The user accounts window. The user first identifies himself (" Novo
// Usuário  "), with three wrong tries per opening; an inactive account is
// refused as an unknown one. An administrator then keeps every account
// (" Acesso  "), any other user only his own name, user name and password
// (" Alterar Dados  "). At least one active administrator always stays; a
// new account starts active.
// The password boxes start empty on every row and never show the stored
// value; saving a row with a typed password (at least kMinPasswordLength
// characters) stores a new hash of it, saving with the box empty keeps the
// stored value; a new account needs a password. An administrator ticks the
// account's roles (Vendedor, Caixa, Escritório, Admin; at least one), stored
// exactly as ticked. Every save writes a line of the activity log with it:
// what changed, never the password.
class TFUsuario : public ModalScreen {
    Q_OBJECT

  public:
    TFUsuario(TTab& tab, const PasswordHash& hasher, QWidget* parent = nullptr);
    ~TFUsuario() override;

    Query* QryLogin = nullptr;
    DataSource* dsLogin = nullptr;

    bool isAdministrator() const { return admin_; }
    int attempts() const { return attempts_; }

  public slots:
    void Button1Click();  // Ok: identification

  protected:
    void FormClose() override;
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* buildIdentification();
    QGroupBox* buildAccess();
    QGroupBox* buildOwnData();
    PasswordBox* passwordBoxFor(QWidget* group, const char* name, bool editsRow);
    void showGroup(QGroupBox* group);
    void clearPasswords();
    void passwordTyped();
    void QryLoginBeforePost(Dataset& accounts);
    void QryLoginBeforeDelete(Dataset& accounts);
    void QryLoginBeforeInsert(Dataset& accounts);
    // Inside the save's transaction, just after the row is written.
    void logAccountChange(Dataset& accounts);
    int otherActiveAdministrators(qint64 code);

    TTab& tab_;
    const PasswordHash& hasher_;
    Query* ChkLogin = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    PasswordBox* Edit2 = nullptr;
    PasswordBox* accessPassword_ = nullptr;
    PasswordBox* ownPassword_ = nullptr;
    bool admin_ = false;
    int attempts_ = 0;
};

}  // namespace morven
