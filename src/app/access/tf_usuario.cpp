#include "tf_usuario.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "accounts.h"
#include "activity_log.h"
#include "data_error.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "password_box.h"
#include "password_hash.h"
#include "query.h"
#include "session.h"
#include "tab.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
// The condition line of the accounts' list, after its "From".
constexpr int kWhereLine = 2;
const QString kUsuario = QStringLiteral("Usuario");
const QString kAdmin = QStringLiteral("Admin");
const QString kAtivo = QStringLiteral("Ativo");
const QString kVendedor = QStringLiteral("Vendedor");
const QString kCaixa = QStringLiteral("Caixa");
const QString kEscritorio = QStringLiteral("Escritorio");
const QString kKeepAnAdministrator =
    QStringLiteral("É preciso manter pelo menos um administrador ativo.");

// The roles an account's flags mark, exactly as stored.
Roles markedRoles(Dataset& accounts) {
    Roles roles;
    roles.setFlag(Role::Vendedor, accounts.field(kVendedor).asBoolean());
    roles.setFlag(Role::Caixa, accounts.field(kCaixa).asBoolean());
    roles.setFlag(Role::Escritorio, accounts.field(kEscritorio).asBoolean());
    roles.setFlag(Role::Admin, accounts.field(kAdmin).asBoolean());
    return roles;
}

// The account's flags now, for the activity log.
QString flagsText(Dataset& accounts) {
    const Roles marked = markedRoles(accounts);
    return QStringLiteral("papéis: %1; %2")
        .arg(marked == Roles() ? QStringLiteral("nenhum marcado") : roleNames(marked),
             accounts.field(kAtivo).asBoolean() ? QStringLiteral("ativa")
                                                : QStringLiteral("inativa"));
}

// What the save of an edited account changed: the names of the changed
// columns, "senha alterada" for a new password (never the password or its
// hash) and the flags it now holds; empty when nothing changed.
QString accountChanges(Dataset& accounts) {
    const auto textChanged = [&](const QString& name) {
        const Field f = accounts.field(name);
        return f.oldValue().toText() != f.value().toText();
    };
    QStringList columns;
    for (const QString& name : {QStringLiteral("Nome"), kUsuario})
        if (textChanged(name)) columns << name;
    QStringList parts;
    if (!columns.isEmpty()) parts << columns.join(QStringLiteral(", "));
    if (textChanged(QStringLiteral("Senha"))) parts << QStringLiteral("senha alterada");
    bool flagsChanged = false;
    for (const QString& flag : {kAdmin, kVendedor, kCaixa, kEscritorio, kAtivo}) {
        const Field f = accounts.field(flag);
        flagsChanged |= f.oldValue().toBoolean() != f.value().toBoolean();
    }
    if (parts.isEmpty() && !flagsChanged) return {};
    parts << flagsText(accounts);
    return parts.join(QStringLiteral("; "));
}

// An account that may enter and keep the other accounts.
bool activeAdministrator(Dataset& accounts) {
    return accounts.field(kAdmin).asBoolean() && accounts.field(kAtivo).asBoolean();
}

DBEdit* boundEdit(QWidget* parent, const char* name, const char* field, DataSource* source) {
    auto* e = new DBEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    e->setMinimumWidth(220);
    return e;
}

}  // namespace

TFUsuario::TFUsuario(TTab& tab, const PasswordHash& hasher, QWidget* parent)
    : ModalScreen(parent), tab_(tab), hasher_(hasher) {
    setObjectName(QStringLiteral("FUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    QryLogin = new Query(&tab.connection(),
                         {QStringLiteral("Select *"), QStringLiteral("From LoginAcesso")}, this);
    QryLogin->setObjectName(QStringLiteral("QryLogin"));
    ChkLogin = new Query(
        &tab.connection(),
        {QStringLiteral("Select Cod, Usuario, Admin, Ativo"), QStringLiteral("From LoginAcesso")},
        this);
    ChkLogin->setObjectName(QStringLiteral("ChkLogin"));
    dsLogin = new DataSource(QryLogin, this);
    dsLogin->setObjectName(QStringLiteral("dsLogin"));

    GroupBox1 = buildIdentification();
    GroupBox2 = buildAccess();
    GroupBox3 = buildOwnData();
    GroupBox2->hide();
    GroupBox3->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3}) layout->addWidget(g);

    // Every row starts with empty password boxes.
    connect(QryLogin, &Dataset::recordChanged, this, &TFUsuario::clearPasswords);
    // Every save of an account is logged in its own transaction.
    QryLogin->afterWrite = [this](Dataset& d) { logAccountChange(d); };
    QryLogin->open();
    Edit1->setFocus();
}

TFUsuario::~TFUsuario() = default;

QGroupBox* TFUsuario::buildIdentification() {
    auto* group = new QGroupBox(QStringLiteral(" Novo Usuário  "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    Edit1->setMinimumWidth(200);
    Edit2 = passwordBoxFor(group, "Edit2", false);
    auto* ok = new QPushButton(QStringLiteral("Ok"), group);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(true);  // Enter presses the focused button
    connect(ok, &QPushButton::clicked, this, &TFUsuario::Button1Click);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Usuário"), Edit1);
    form->addRow(QStringLiteral("Senha"), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    form->addRow(buttons);
    return group;
}

QGroupBox* TFUsuario::buildAccess() {
    auto* group = new QGroupBox(QStringLiteral(" Acesso  "), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid* grid =
        FormBuilder(group, dsLogin).listGrid("DBGrid1", dsLogin, {{"Usuario", "Usuario"}});
    grid->setFixedWidth(170);

    // Created in tab order.
    DBEdit* code = boundEdit(group, "DBEdit1", "Cod", dsLogin);
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::ClickFocus);
    code->setMinimumWidth(0);
    code->setFixedWidth(70);
    DBEdit* name = boundEdit(group, "DBEdit2", "Nome", dsLogin);
    DBEdit* user = boundEdit(group, "DBEdit3", "Usuario", dsLogin);
    accessPassword_ = passwordBoxFor(group, "Edit3", true);
    FormBuilder boxes(group, dsLogin);
    DBCheckBox* roles[] = {boxes.checkBox("DBCheckBoxVendedor", "Vendedor", "Vendedor"),
                           boxes.checkBox("DBCheckBoxCaixa", "Caixa", "Caixa"),
                           boxes.checkBox("DBCheckBoxEscritorio", "Escritorio", "Escritório"),
                           boxes.checkBox("DBCheckBox1", "Admin", "Admin")};
    DBCheckBox* active = boxes.checkBox("DBCheckBox2", "Ativo", "Ativo");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cod"), code);
    form->addRow(QStringLiteral("Nome"), name);
    form->addRow(QStringLiteral("Usuario"), user);
    form->addRow(QStringLiteral("Senha"), accessPassword_);
    // The roles two by two, the account's state under them.
    auto* flags = new QGridLayout;
    flags->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) flags->addWidget(roles[i], i / 2, i % 2);
    flags->setColumnStretch(2, 1);
    form->addRow(QStringLiteral("Papéis"), flags);
    form->addRow(QString(), active);

    auto* navigator = new DBNavigator(group);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kAllButtons);
    navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                         QStringLiteral("Próximo"), QStringLiteral("Último"),
                         QStringLiteral("Inserir"), QStringLiteral("Deletar"),
                         QStringLiteral("Editar"), QStringLiteral("Salvar"),
                         QStringLiteral("Cancelar"), QStringLiteral("Refresh")});
    navigator->setDataSource(dsLogin);

    auto* top = new QHBoxLayout;
    top->addWidget(grid);
    top->addLayout(form);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    grid->setFixedHeight(form->sizeHint().height());
    return group;
}

QGroupBox* TFUsuario::buildOwnData() {
    auto* group = new QGroupBox(QStringLiteral(" Alterar Dados  "), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    DBEdit* name = boundEdit(group, "DBEdit4", "Nome", dsLogin);
    DBEdit* user = boundEdit(group, "DBEdit5", "Usuario", dsLogin);
    ownPassword_ = passwordBoxFor(group, "Edit4", true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), name);
    form->addRow(QStringLiteral("Usuario"), user);
    form->addRow(QStringLiteral("Senha"), ownPassword_);
    auto* navigator = new DBNavigator(group);
    navigator->setObjectName(QStringLiteral("DBNavigator2"));
    navigator->setVisibleButtons(DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel |
                                 DBNavigator::Refresh);
    navigator->setHints({QStringLiteral("Editar"), QStringLiteral("Salvar"),
                         QStringLiteral("Cancelar"), QStringLiteral("Refresh")});
    navigator->setDataSource(dsLogin);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    return group;
}

PasswordBox* TFUsuario::passwordBoxFor(QWidget* group, const char* name, bool editsRow) {
    auto* box = new PasswordBox(group);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(200);
    // Typing a password puts the row into edit, as typing into a bound box does.
    if (editsRow) connect(box, &QLineEdit::textEdited, this, &TFUsuario::passwordTyped);
    return box;
}

void TFUsuario::showEvent(QShowEvent* e) {
    ModalScreen::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TFUsuario::showGroup(QGroupBox* group) {
    for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3}) g->setVisible(g == group);
    layout()->activate();
    if (isVisible()) {
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    if (auto* first = group->findChild<DBEdit*>(group == GroupBox2 ? QStringLiteral("DBEdit2")
                                                                   : QStringLiteral("DBEdit4")))
        first->setFocus();
}

void TFUsuario::clearPasswords() {
    for (PasswordBox* box : {accessPassword_, ownPassword_})
        if (box) box->clear();
}

void TFUsuario::passwordTyped() {
    if (QryLogin->state() != Dataset::State::Browse) return;
    try {
        QryLogin->edit();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFUsuario::Button1Click() {
    // Three wrong identifications per opening, as in the login: the next
    // press closes the window whatever was typed.
    if (attempts_ >= kAllowedAttempts) {
        Edit2->clear();
        close();
        return;
    }
    ++attempts_;
    try {
        const Identification who =
            identifyAccount(*QryLogin, Edit1->text(), Edit2->text(),
                            {hasher_, QStringLiteral("Cadastro de Usuários"), this, {}});
        if (!who.accepted()) {
            Dialogs::instance().message(this, who.message());
            // The same place whatever was wrong.
            Edit2->setFocus();
            Edit2->selectAll();
            return;
        }
        Edit2->clear();
        admin_ = QryLogin->field(kAdmin).asBoolean();
        if (!admin_) {
            // Only the identified account is read from here on.
            const qint64 own = QryLogin->field(kCod).asInteger();
            QryLogin->setSqlLine(kWhereLine, QStringLiteral("Where Cod = %1").arg(own));
            QryLogin->open();
        }
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    QryLogin->beforePost = [this](Dataset& d) { QryLoginBeforePost(d); };
    QryLogin->beforeDelete = [this](Dataset& d) { QryLoginBeforeDelete(d); };
    QryLogin->beforeInsert = [this](Dataset& d) { QryLoginBeforeInsert(d); };
    QryLogin->onNewRecord = [](Dataset& d) { d.field(kAtivo).setAsBoolean(true); };
    // Another copy of the program may have stored the same user name meanwhile.
    QryLogin->onPostError = [](Dataset&, const DataError& e) {
        if (e.isDuplicateOf(QStringLiteral("LoginAcesso"), kUsuario))
            throw DataError(QStringLiteral("Usuário já cadastrado!"));
    };
    showGroup(admin_ ? GroupBox2 : GroupBox3);
}

int TFUsuario::otherActiveAdministrators(qint64 code) {
    ChkLogin->close();
    ChkLogin->open();
    int admins = 0;
    for (int row = 0; row < ChkLogin->recordCount(); ++row) {
        ChkLogin->setRecNo(row + 1);
        if (ChkLogin->field(kCod).asInteger() != code && activeAdministrator(*ChkLogin)) ++admins;
    }
    return admins;
}

void TFUsuario::QryLoginBeforePost(Dataset& d) {
    const QString user = d.field(kUsuario).asString();
    if (user.trimmed().isEmpty()) throw DataError(QStringLiteral("Informe o usuário."));
    const qint64 code = d.field(kCod).isNull() ? 0 : d.field(kCod).asInteger();
    // The login tells accounts apart by the exact user name.
    ChkLogin->close();
    ChkLogin->open();
    for (int row = 0; row < ChkLogin->recordCount(); ++row) {
        ChkLogin->setRecNo(row + 1);
        if (ChkLogin->field(kCod).asInteger() != code &&
            ChkLogin->field(kUsuario).asString() == user)
            throw DataError(QStringLiteral("Usuário já cadastrado!"));
    }
    // Someone must still be able to enter and keep the accounts.
    if (admin_ && !activeAdministrator(d) && otherActiveAdministrators(code) == 0)
        throw DataError(kKeepAnAdministrator);
    // An account saved by an administrator holds the roles he ticked; with
    // none ticked it would be read as an older account, with three roles.
    if (admin_ && markedRoles(d) == Roles())
        throw DataError(QStringLiteral(
            "Marque pelo menos um papel da conta: Vendedor, Caixa, Escritório ou Admin."));
    PasswordBox* box = admin_ ? accessPassword_ : ownPassword_;
    const QString typed = box->text();
    // An empty box keeps the stored password; a new account has none to keep.
    if (typed.isEmpty() && d.state() != Dataset::State::Insert) return;
    if (typed.size() < kMinPasswordLength) {
        box->setFocus();
        throw DataError(passwordTooShortText());
    }
    d.field(QStringLiteral("Senha")).setAsString(hasher_.hash(typed));
}

void TFUsuario::logAccountChange(Dataset& d) {
    const qint64 code = d.field(kCod).asInteger();
    if (d.state() == Dataset::State::Insert) {
        writeActivity(
            tab_.connection(),
            {action::kAccountCreated, QStringLiteral("LoginAcesso"), code,
             QStringLiteral("Usuario %1; %2").arg(d.field(kUsuario).asString(), flagsText(d))});
        return;
    }
    const QString changes = accountChanges(d);
    if (!changes.isEmpty())
        writeActivity(tab_.connection(),
                      {action::kAccountChanged, QStringLiteral("LoginAcesso"), code, changes});
}

void TFUsuario::QryLoginBeforeDelete(Dataset& d) {
    if (!admin_) throw DataError(QStringLiteral("Somente um administrador pode excluir usuários."));
    if (activeAdministrator(d) && otherActiveAdministrators(d.field(kCod).asInteger()) == 0)
        throw DataError(kKeepAnAdministrator);
}

void TFUsuario::QryLoginBeforeInsert(Dataset&) {
    if (!admin_) throw DataError(QStringLiteral("Somente um administrador pode incluir usuários."));
}

void TFUsuario::FormClose() {
    if (QryLogin->isEditing()) QryLogin->cancel();
    QryLogin->close();
    ChkLogin->close();
}

}  // namespace morven
