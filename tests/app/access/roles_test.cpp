// The rights of each role through the real main window: its entries, the
// screen registry every path opens screens through, and a login of another
// account.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "access_tools.h"
#include "area_screens.h"
#include "background_area.h"
#include "child_screen.h"
#include "menu_harness.h"
#include "password_hash.h"
#include "plus_label.h"
#include "scripted_dialogs.h"
#include "session.h"
#include "test_database.h"
#include "widget_find.h"

using namespace morven;

namespace {

// Who may open each screen, written here apart from the program's matrix:
// V Vendedor, C Caixa, E Escritório; Admin opens all of them, and alone the
// ones marked "".
const std::pair<const char*, const char*> kScreens[] = {
    {"TFPedido", "V"},         {"TFPedidoConsulta", "VE"},   {"TFClientes", "VE"},
    {"TFProdutosCons", "V"},   {"TFTarefas", "V"},           {"TFContatos", "V"},
    {"TFConsTarefaPgto", "V"}, {"TFCidade", "VE"},           {"TFBairro", "VE"},
    {"TFCaixaReceb", "C"},     {"TFPainelDia", "CE"},        {"TFCaixa", "C"},
    {"TFCaixaCons", "C"},      {"TFCompras", "E"},           {"TFComprasCons", "E"},
    {"TFEstoque", "E"},        {"TFConsignado", "E"},        {"TFPagtoCedente", "E"},
    {"TFPagtoParcelas", "E"},  {"TFPagtoBaixa", "E"},        {"TFPagtoAlterar", "E"},
    {"TFPgtoPesq", "E"},       {"TFPagtoPesConta", "E"},     {"TFPagtoPesqFornec", "E"},
    {"TFCaixaFech", "E"},      {"TFItensVendidos", "E"},     {"TFResumoVendas", "E"},
    {"TFProdutos", "E"},       {"TFVendedor", "E"},          {"TFContas", "E"},
    {"TFFormaPagto", "E"},     {"TFFabricante", "E"},        {"TFEstoqueTipo", "E"},
    {"TFCaixaVerif", ""},      {"TFRegistroAtividades", ""}, {"TFConfigPix", ""}};

// The entries of the tools that are not screens, with their tool buttons.
const struct {
    const char* action;
    const char* button;
    const char* roles;
} kTools[] = {{"Backup1", "ToolButton10", ""},  {"PastadoBackup1", nullptr, ""},
              {"ImagemFundo1", nullptr, ""},    {"Usurios1", nullptr, "VCE"},
              {"Calculadora1", nullptr, "VCE"}, {"Organizar1", nullptr, "VCE"},
              {"FecharTodas1", nullptr, "VCE"}, {"Creditos1", nullptr, "VCE"},
              {"Sair", "ToolButton3", "VCE"}};

struct Account {
    Role role;
    char letter;
};
const Account kRoles[] = {
    {Role::Vendedor, 'V'}, {Role::Caixa, 'C'}, {Role::Escritorio, 'E'}, {Role::Admin, 'A'}};

bool allowed(const char* roles, const Account& account) {
    return account.role == Role::Admin || QByteArray(roles).contains(account.letter);
}

class RolesTest : public ::testing::Test {
  protected:
    RolesTest() { installAccessTools(menu(), tab, db.settings()); }
    ~RolesTest() override { Session::logOut(); }

    TFMenu& menu() { return harness.menu(); }
    ScreenRegistry& registry() { return harness.registry(); }
    void logIn(Roles roles, const QString& name = QStringLiteral("Ana Souza")) {
        Session::logIn(QStringLiteral("ana"), name, roles);
        menu().updateActions();
        menu().showGreeting();
    }
    void closeScreens() {
        registry().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int screensBuilt() { return static_cast<int>(menu().findChildren<ChildScreen*>().size()); }
    QString greeting() { return test::child<QLabel>(menu().statusBar(), "PanelSaudacao")->text(); }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    test::MenuHarness harness{tab, {registerAreaScreens}};
};

TEST_F(RolesTest, EachRoleOpensItsScreensAndIsRefusedTheOthers) {
    ASSERT_TRUE(harness.exposed());
    // Every screen of the program has its rights written above.
    QStringList decided;
    for (const auto& [screen, roles] : kScreens) decided << QString::fromLatin1(screen);
    for (const QString& registered : registry().classNames())
        EXPECT_TRUE(decided.contains(registered)) << registered.toStdString();

    for (const Account& account : kRoles) {
        logIn(account.role);
        for (const auto& [name, roles] : kScreens) {
            const QString screen = QString::fromLatin1(name);
            SCOPED_TRACE(std::string(name) + " / " + account.letter);
            const bool may = allowed(roles, account) && registry().isRegistered(screen);
            if (QAction* entry = menu().screenAction(screen)) {
                EXPECT_EQ(entry->isEnabled(), may);
            }
            if (!registry().isRegistered(screen)) continue;
            dialogs.clear();
            ChildScreen* opened = registry().open(screen);
            const bool refused =
                dialogs.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Seu acesso"));
            EXPECT_EQ(opened != nullptr, may);
            EXPECT_EQ(refused, !may);
            if (!may) {
                EXPECT_EQ(screensBuilt(), 0);
            }
            closeScreens();
        }
    }
}

TEST_F(RolesTest, TheRefusalNamesTheScreenAndWhoMayOpenIt) {
    const struct {
        Role role;
        const char* screen;
        const char* text;
    } cases[] = {
        {Role::Vendedor, "TFCaixa",
         "Seu acesso não permite abrir \"Caixa Movimento\". Só pode abrir quem tem o papel "
         "Caixa ou Admin."},
        {Role::Caixa, "TFPedidoConsulta",
         "Seu acesso não permite abrir \"Pedidos - Consultas\". Só pode abrir quem tem o papel "
         "Vendedor, Escritório ou Admin."},
        {Role::Escritorio, "TFCaixaVerif",
         "Seu acesso não permite abrir \"Verificar Fechamentos\". Só pode abrir quem tem o papel "
         "Admin."},
        // Reached only by a "+" label.
        {Role::Caixa, "TFFabricante",
         "Seu acesso não permite abrir \"Fabricante\". Só pode abrir quem tem o papel "
         "Escritório ou Admin."}};
    for (const auto& c : cases) {
        logIn(c.role);
        dialogs.clear();
        EXPECT_EQ(registry().open(QString::fromLatin1(c.screen)), nullptr);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.text));
    }
    // A "+" label goes through the same gate: the Vendedor's order screen
    // cannot open the payment forms' register.
    logIn(Role::Vendedor);
    PlusLabel plus(QStringLiteral("Forma Pagto +"), &registry(), QStringLiteral("TFFormaPagto"));
    dialogs.clear();
    QTest::mouseClick(&plus, Qt::LeftButton);
    EXPECT_EQ(registry().instance(QStringLiteral("TFFormaPagto")), nullptr);
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(screensBuilt(), 0);
}

TEST_F(RolesTest, ToolsFollowTheRolesAndTheirSlotsRefuseWithoutThem) {
    int backups = 0;
    menu().showBackupWindow = [&](QWidget*) { ++backups; };
    // Nobody logged in (a login window is shown): nothing is enabled.
    menu().updateActions();
    for (const auto& t : kTools)
        EXPECT_FALSE(menu().action(QString::fromLatin1(t.action))->isEnabled()) << t.action;
    for (const auto& [screen, roles] : kScreens) {
        if (QAction* entry = menu().screenAction(QString::fromLatin1(screen))) {
            EXPECT_FALSE(entry->isEnabled()) << screen;
        }
    }

    for (const Account& account : kRoles) {
        logIn(account.role);
        for (const auto& t : kTools) {
            SCOPED_TRACE(std::string(t.action) + " / " + account.letter);
            const bool may = allowed(t.roles, account);
            EXPECT_EQ(menu().action(QString::fromLatin1(t.action))->isEnabled(), may);
            if (t.button) {
                EXPECT_EQ(menu().toolButton(QString::fromLatin1(t.button))->isEnabled(), may);
            }
        }
        // Called by another way than its entry, the backup refuses as well.
        dialogs.clear();
        menu().ToolButton10Click();
        EXPECT_EQ(backups, account.role == Role::Admin ? 1 : 0);
        if (account.role != Role::Admin) {
            EXPECT_EQ(dialogs.lastText(),
                      QStringLiteral("Seu acesso não permite abrir \"Backup\". Só pode abrir quem "
                                     "tem o papel Admin."));
        }
        // The program's settings: no file dialog without the right.
        dialogs.clear();
        if (account.role != Role::Admin) {
            menu().Inserir1Click();
            ASSERT_EQ(dialogs.asked().size(), 1u);
            EXPECT_EQ(dialogs.asked().front().kind, QStringLiteral("message"));
        }
    }
}

// An account of an older database, with none of the three working flags,
// holds those three roles and never Admin.
TEST_F(RolesTest, AnOlderAccountWithoutFlagsWorksInEveryAreaButAdministration) {
    db->execute(
        QStringLiteral("Insert Into LoginAcesso (Nome, Usuario, Senha, Admin, Ativo) Values "
                       "('Conta Antiga', 'antiga', 'x', 0, 1)"));
    auto st = db->prepare(
        QStringLiteral("Select Admin, Vendedor, Caixa, Escritorio From LoginAcesso Where "
                       "Usuario = 'antiga'"));
    ASSERT_TRUE(st->step());
    logIn(accountRoles(st->cellInt(0), st->cellInt(1), st->cellInt(2), st->cellInt(3)),
          QStringLiteral("Conta Antiga"));
    EXPECT_EQ(greeting(), QStringLiteral("Olá, Conta Antiga — Vendedor, Caixa, Escritório"));
    for (const auto& [name, roles] : kScreens) {
        const QString screen = QString::fromLatin1(name);
        if (QAction* entry = menu().screenAction(screen);
            entry && registry().isRegistered(screen)) {
            EXPECT_EQ(entry->isEnabled(), QByteArray(roles) != "") << name;
        }
    }
    EXPECT_FALSE(menu().action(QStringLiteral("Backup1"))->isEnabled());
    EXPECT_TRUE(menu().action(QStringLiteral("Usurios1"))->isEnabled());
    EXPECT_EQ(registry().open(QStringLiteral("TFCaixaVerif")), nullptr);
}

// A login by double click on the picture: while its window shows, nothing
// may be opened; then the new account's entries, its greeting, and the open
// screens it may not use closed.
TEST_F(RolesTest, ALoginOfAnotherAccountClosesTheScreensItMayNotUse) {
    PasswordHash hasher(db.settings());
    db->execute(QStringLiteral("Insert Into LoginAcesso (Nome, Usuario, Senha, Admin, Vendedor, "
                               "Ativo) Values ('Vera Lima', 'vera', :s, 0, 1, 1)"),
                {{QStringLiteral("s"), Value::text(hasher.hash(QStringLiteral("senha-vera")))}});
    logIn(Role::Vendedor | Role::Caixa | Role::Escritorio | Role::Admin,
          QStringLiteral("Dono da Loja"));
    for (const char* screen : {"TFPedido", "TFCaixa", "TFCompras"})
        ASSERT_TRUE(registry().open(QString::fromLatin1(screen))) << screen;

    bool disabledMeanwhile = false;
    QString greetingMeanwhile = QStringLiteral("?");
    bool typed = false;
    int waits = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* login = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!login) return;
        if (typed) {
            // Still shown: the login was refused; the test fails, not hangs.
            if (++waits > 200) {
                typist.stop();
                ADD_FAILURE() << dialogs.texts().join(QLatin1Char('\n')).toStdString();
                login->reject();
            }
            return;
        }
        typed = true;
        disabledMeanwhile = !menu().action(QStringLiteral("Pedidos1"))->isEnabled() &&
                            !menu().action(QStringLiteral("Backup1"))->isEnabled();
        greetingMeanwhile = greeting();
        test::child<QLineEdit>(login, "EditUsuario")->setText(QStringLiteral("vera"));
        test::child<QLineEdit>(login, "EditSenha")->setText(QStringLiteral("senha-vera"));
        test::child<QPushButton>(login, "BitBtn1")->click();
    });
    typist.start(10);
    emit menu().area()->backgroundDoubleClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(greetingMeanwhile.isEmpty());
    EXPECT_EQ(Session::account(), QStringLiteral("vera"));
    EXPECT_EQ(greeting(), QStringLiteral("Olá, Vera Lima — Vendedor"));
    EXPECT_TRUE(registry().instance(QStringLiteral("TFPedido")));
    EXPECT_FALSE(registry().instance(QStringLiteral("TFCaixa")));
    EXPECT_FALSE(registry().instance(QStringLiteral("TFCompras")));
    EXPECT_EQ(menu().area()->subWindowList().size(), 1);
    EXPECT_FALSE(menu().action(QStringLiteral("Caixa1"))->isEnabled());
}

}  // namespace
