#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "access_fixture.h"
#include "access_tools.h"
#include "password_box.h"
#include "tf_longin_inicio.h"
#include "tf_menu.h"
#include "tf_primeiro_acesso.h"

using namespace morven;
using morven::test::child;

namespace {

class LoginTest : public test::AccessFixture {
  protected:
    LoginTest() {
        tab.TbMorven->edit();
        tab.TbMorven->field(QStringLiteral("Cidade")).setAsString(QStringLiteral("Campinas"));
        tab.TbMorven->field(QStringLiteral("Estado")).setAsString(QStringLiteral("SP"));
        tab.TbMorven->field(QStringLiteral("Endereco"))
            .setAsString(QStringLiteral("Rua das Flores, 10"));
        tab.TbMorven->post();
        owner = addAccount(QStringLiteral("Dono"), hasher.hash(QStringLiteral("segredo1")), true);
    }

    // A login window as the main window shows it; endProgram counts.
    TFLonginInicio* open() {
        window = new TFLonginInicio(tab, hasher);
        window->endProgram = [this] { ++ended; };
        return shown(window.data());
    }
    void login(const QString& user, const QString& password) {
        type(child<QLineEdit>(window, "EditUsuario"), user);
        type(child<QLineEdit>(window, "EditSenha"), password);
        child<QPushButton>(window, "BitBtn1")->click();
    }

    qint64 owner = 0;
    QPointer<TFLonginInicio> window;
    int ended = 0;
};

TEST_F(LoginTest, WindowShowsTheCompanyHeadingAndMasksThePassword) {
    TFLonginInicio fresh(tab, hasher);
    EXPECT_EQ(child<QLabel>(&fresh, "Label4")->text(),
              QStringLiteral("Boas Vindas"));  // until activated
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("FLonginInicio"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Morven - Seja bem vindo!"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(child<QLabel>(window, "DBText1")->text(), QStringLiteral("Minha Empresa"));
    EXPECT_EQ(child<QLabel>(window, "DBText2")->text(), QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(child<QLabel>(window, "Label5")->text(), QStringLiteral("Campinas - SP"));
    EXPECT_EQ(child<QPushButton>(window, "BitBtn2")->text(), QStringLiteral("&Sair"));
    auto* password = child<QLineEdit>(window, "EditSenha");
    type(password, QStringLiteral("abc"));
    EXPECT_EQ(password->displayText(), QStringLiteral("###"));
    delete window;
}

TEST_F(LoginTest, GreetingFollowsTheTimeOfDayWithInclusiveStarts) {
    open();
    const struct {
        QTime time;
        const char* greeting;
    } cases[] = {{QTime(0, 0), "JÁ É MADRUGADA !"}, {QTime(5, 59), "JÁ É MADRUGADA !"},
                 {QTime(6, 0), "BOM DIA !"},        {QTime(11, 59), "BOM DIA !"},
                 {QTime(12, 0), "BOA TARDE !"},     {QTime(17, 59), "BOA TARDE !"},
                 {QTime(18, 0), "BOA NOITE !"},     {QTime(23, 59, 59), "BOA NOITE !"}};
    for (const auto& c : cases) {
        window->clock = [&c] { return c.time; };
        window->FormActivate();
        EXPECT_EQ(child<QLabel>(window, "Label4")->text(), QString::fromUtf8(c.greeting))
            << c.time.toString().toStdString();
    }
    delete window;
}

TEST_F(LoginTest, RightUserAndPasswordLetTheUserIn) {
    open();
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ended, 0);
    delete window;
}

TEST_F(LoginTest, EnterMovesThroughTheBoxesAndPressesOk) {
    open();
    QTest::keyClicks(child<QLineEdit>(window, "EditUsuario"), QStringLiteral("Dono"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(window, "EditSenha"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("segredo1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(window, "BitBtn1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    delete window;
}

TEST_F(LoginTest, WrongUserAndWrongPasswordHaveTheirOwnMessages) {
    open();
    login(QStringLiteral("dono"), QStringLiteral("segredo1"));  // letter case counts
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
    EXPECT_TRUE(child<QLineEdit>(window, "EditUsuario")->hasFocus());
    login(QStringLiteral("Dono"), QStringLiteral("Segredo1"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos"));
    EXPECT_TRUE(child<QLineEdit>(window, "EditSenha")->hasFocus());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->attempts(), 2);
    delete window;
}

TEST_F(LoginTest, AnInactiveAccountIsRefusedAsAnUnknownUserAndKeepsItsStoredPassword) {
    const qint64 former = addAccount(QStringLiteral("antigo"), QStringLiteral("senha-antiga"), true,
                                     QStringLiteral("Ex-sócio"), false);
    open();
    for (const char* password : {"senha-antiga", "errada"}) {
        login(QStringLiteral("antigo"), QString::fromLatin1(password));
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!")) << password;
        EXPECT_TRUE(child<QLineEdit>(window, "EditUsuario")->hasFocus());
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->attempts(), 2);
    EXPECT_EQ(stored(former), QStringLiteral("senha-antiga"));  // not renewed either
    delete window;
}

TEST_F(LoginTest, FourthOkEndsTheProgramEvenWithTheRightEntries) {
    open();
    for (int i = 0; i < 3; ++i) login(QStringLiteral("Dono"), QStringLiteral("errada"));
    EXPECT_EQ(dialogs.asked().size(), 3u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ended, 0);
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dialogs.asked().size(), 3u);  // no fourth check
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    delete window;

    // Every window starts with a fresh counter.
    open();
    EXPECT_EQ(window->attempts(), 0);
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(ended, 1);
    delete window;
}

TEST_F(LoginTest, SairEndsTheProgramAndNothingElseClosesTheWindow) {
    open();
    EXPECT_FALSE(window->close());  // Alt+F4, the window system's close
    QTest::keyClick(child<QLineEdit>(window, "EditUsuario"), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ended, 0);
    child<QPushButton>(window, "BitBtn2")->click();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window->isVisible());
    delete window;
}

TEST_F(LoginTest, APasswordStoredInTheClearLogsInOnceAndIsThenHashed) {
    const qint64 clerk = addAccount(QStringLiteral("caixa"), QStringLiteral("1234"), false);
    open();
    login(QStringLiteral("caixa"), QStringLiteral("4321"));
    EXPECT_EQ(stored(clerk), QStringLiteral("1234"));  // a wrong try changes nothing
    login(QStringLiteral("caixa"), QStringLiteral("1234"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const QString hash = stored(clerk);
    EXPECT_TRUE(PasswordHash::isHashForm(hash));
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("1234")));
    delete window;

    open();
    login(QStringLiteral("caixa"), QStringLiteral("1234"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(stored(clerk), hash);  // already in the hash form
    delete window;
}

// ---- first run ------------------------------------------------------------

class FirstRunTest : public test::AccessFixture {
  protected:
    FirstRunTest() {
        window = new TFPrimeiroAcesso(tab, hasher);
        window->endProgram = [this] { ++ended; };
        shown(window.data());
    }
    ~FirstRunTest() override { delete window; }
    void fill(const char* name, const char* user, const char* password, const char* again) {
        type(child<QLineEdit>(window, "EditNome"), QString::fromUtf8(name));
        type(child<QLineEdit>(window, "EditUsuario"), QString::fromUtf8(user));
        type(child<QLineEdit>(window, "EditSenha"), QString::fromUtf8(password));
        type(child<QLineEdit>(window, "EditConfirma"), QString::fromUtf8(again));
        child<QPushButton>(window, "BitBtn1")->click();
    }
    QPointer<TFPrimeiroAcesso> window;
    int ended = 0;
};

TEST_F(FirstRunTest, IncompleteEntriesAreRefusedAndNothingIsStored) {
    const struct {
        const char *name, *user, *password, *again, *message, *focus;
    } cases[] = {
        {"  ", "dono", "segredo1", "segredo1", "Informe o nome do administrador.", "EditNome"},
        {"João", "", "segredo1", "segredo1", "Informe o nome de usuário.", "EditUsuario"},
        {"João", "dono", "12345", "12345", "A senha precisa de pelo menos 6 caracteres.",
         "EditSenha"},
        {"João", "dono", "segredo1", "segredo2",
         "As senhas não conferem. Digite a mesma senha nas duas caixas.", "EditConfirma"},
    };
    for (const auto& c : cases) {
        fill(c.name, c.user, c.password, c.again);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message));
        EXPECT_TRUE(child<QLineEdit>(window, c.focus)->hasFocus()) << c.focus;
    }
    EXPECT_EQ(accounts(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ended, 0);
}

TEST_F(FirstRunTest, CreatesTheFirstAdministratorWithAHashedPassword) {
    fill("João da Silva", "João", "pão de ló", "pão de ló");
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(accounts(), 1);
    const qint64 cod = db->scalar(QStringLiteral("Select Cod From LoginAcesso")).toInteger();
    EXPECT_TRUE(PasswordHash::verify(stored(cod), QStringLiteral("pão de ló")));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Usuario From LoginAcesso")).toText(),
              QStringLiteral("João"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Admin + Ativo From LoginAcesso")).toInteger(), 2);
}

TEST_F(FirstRunTest, SairEndsTheProgram) {
    child<QPushButton>(window, "BitBtn2")->click();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(accounts(), 0);
}

TEST(AccessToolsTest, MainWindowEntriesAreEnabledOnceTheToolsAreInstalled) {
    test::TestDatabase db;
    TTab tab(db.settings(), false);
    TFMenu menu(tab, ShellSettings::read(db.settings()));
    EXPECT_FALSE(menu.action(QStringLiteral("Backup1"))->isEnabled());
    installAccessTools(menu, tab, db.settings());
    menu.updateActions();
    EXPECT_TRUE(menu.runLogin);
    EXPECT_TRUE(menu.action(QStringLiteral("Backup1"))->isEnabled());
    EXPECT_TRUE(menu.action(QStringLiteral("Usurios1"))->isEnabled());
}

}  // namespace
