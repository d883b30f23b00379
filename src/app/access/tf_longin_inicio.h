#pragma once

#include <QDateTime>
#include <QTime>
#include <functional>

#include "entry_window.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morven {

class PasswordBox;
class PasswordHash;
class Query;
class TTab;

// The login window, shown modally when the main window is first shown and
// on a double click of its background. It ends only by a successful login
// (the session then holds the account and its roles) or by ending the
// program: three wrong attempts are allowed, the fourth press of OK ends the
// program whatever was typed; "Sair" ends it too. The close box, Alt+F4 and
// Esc do nothing. Every refusal reads "Dados Incorretos!", or tells how long
// a user name with too many wrong tries must wait (LoginThrottle); that
// press counts as an attempt too.
class TFLonginInicio : public EntryWindow {
    Q_OBJECT

  public:
    TFLonginInicio(TTab& tab, const PasswordHash& hasher, QWidget* parent = nullptr);
    ~TFLonginInicio() override;

    // The moment of the greeting and of the tries.
    std::function<QDateTime()> clock;

    int attempts() const { return attempts_; }
    static QString greetingFor(const QTime& time);

  public slots:
    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Sair
    void FormActivate();  // the greeting

  protected:
    bool event(QEvent* event) override;
    void FormClose() override;

  private:
    // The company's name and address, a line, the greeting.
    void addCompany(QVBoxLayout* body);
    QGridLayout* buildEntries();
    void finishProgram();

    TTab& tab_;
    const PasswordHash& hasher_;
    Query* QryLogin = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditUsuario = nullptr;
    PasswordBox* EditSenha = nullptr;
    int attempts_ = 0;
};

}  // namespace morven
