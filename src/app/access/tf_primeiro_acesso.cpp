#include "tf_primeiro_acesso.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts.h"
#include "command_runner.h"
#include "data_error.h"
#include "dialogs.h"
#include "first_administrator.h"
#include "icon_cache.h"
#include "password_box.h"
#include "password_hash.h"
#include "session.h"
#include "tab.h"
#include "typed_text.h"

namespace morven {

namespace {

constexpr int kWidth = 420;

}  // namespace

TFPrimeiroAcesso::TFPrimeiroAcesso(TTab& tab, const PasswordHash& hasher, QWidget* parent)
    : EntryWindow(parent), tab_(tab), hasher_(hasher) {
    setObjectName(QStringLiteral("FPrimeiroAcesso"));
    setWindowTitle(QStringLiteral("Morven - Primeiro acesso"));

    QLabel* picture = makeBanner(kWidth);
    auto* intro = new QLabel(
        QStringLiteral("Nenhum usuário está cadastrado. Crie a conta do administrador, que "
                       "entrará no programa e poderá cadastrar os outros usuários em "
                       "Ferramentas > Usuários."),
        this);
    intro->setObjectName(QStringLiteral("Label1"));
    intro->setWordWrap(true);
    QFormLayout* form = buildAccountForm();
    auto* create =
        makeButton("BitBtn1", QStringLiteral("Criar Conta"), actionIcon(ActionIcon::Save), 110);
    QPushButton* quit = makeQuitButton(110);
    connect(create, &QPushButton::clicked, this, &TFPrimeiroAcesso::BitBtn1Click);
    connect(quit, &QPushButton::clicked, this, &TFPrimeiroAcesso::BitBtn2Click);
    auto* hint = new QLabel(passwordTooShortText(), this);
    hint->setObjectName(QStringLiteral("Label2"));
    form->addRow(QString(), hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(quit);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 14);
    body->setSpacing(10);
    body->addWidget(intro);
    body->addLayout(form);
    body->addLayout(buttons);
    placeUnderBanner(picture, body, kWidth);
    EditNome->setFocus();
}

QFormLayout* TFPrimeiroAcesso::buildAccountForm() {
    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setMaxLength(50);
    EditUsuario = new QLineEdit(this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    EditUsuario->setMaxLength(50);
    // The name and user name are stored: no control characters in them.
    for (QLineEdit* box : {EditNome, EditUsuario}) box->setValidator(new OneLineTextValidator(box));
    EditSenha = new PasswordBox(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditConfirma = new PasswordBox(this);
    EditConfirma->setObjectName(QStringLiteral("EditConfirma"));
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(10);
    form->addRow(QStringLiteral("Nome"), EditNome);
    form->addRow(QStringLiteral("Usuário"), EditUsuario);
    form->addRow(QStringLiteral("Senha"), EditSenha);
    form->addRow(QStringLiteral("Repita a senha"), EditConfirma);
    return form;
}

void TFPrimeiroAcesso::refuse(const QString& text, QLineEdit* focus) {
    Dialogs::instance().message(this, text);
    focus->setFocus();
}

void TFPrimeiroAcesso::BitBtn1Click() {
    if (EditNome->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Informe o nome do administrador."), EditNome);
        return;
    }
    if (EditUsuario->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Informe o nome de usuário."), EditUsuario);
        return;
    }
    if (EditSenha->text().size() < kMinPasswordLength) {
        refuse(passwordTooShortText(), EditSenha);
        return;
    }
    if (EditSenha->text() != EditConfirma->text()) {
        EditConfirma->clear();
        refuse(QStringLiteral("As senhas não conferem. Digite a mesma senha nas duas caixas."),
               EditConfirma);
        return;
    }
    if (!createAccount()) return;
    EditSenha->clear();
    EditConfirma->clear();
    accept();
}

bool TFPrimeiroAcesso::createAccount() {
    const QString name = EditNome->text().trimmed();
    const QString user = EditUsuario->text();
    QString stored;
    try {
        stored = hasher_.hash(EditSenha->text());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return false;
    }
    // The new account works from here on; its lines name it.
    Session::logIn(user, name, FirstAdministrator::roles());
    FirstAdministrator command(tab_.connection(), name, user, stored);
    if (runCommand(this, command).done()) return true;
    Session::logOut();
    return false;
}

void TFPrimeiroAcesso::BitBtn2Click() {
    EditSenha->clear();
    EditConfirma->clear();
    leaveProgram();
}

}  // namespace morven
