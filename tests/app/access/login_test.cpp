#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "access_fixture.h"
#include "access_tools.h"
#include "dates.h"
#include "login_throttle.h"
#include "password_box.h"
#include "session.h"
#include "tf_longin_inicio.h"
#include "tf_menu.h"
#include "tf_primeiro_acesso.h"
#include "tf_usuario.h"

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
    ~LoginTest() override { Session::logOut(); }

    // A login window as the main window shows it, on the test's clock;
    // endProgram counts.
    TFLonginInicio* open() {
        window = new TFLonginInicio(tab, hasher);
        window->endProgram = [this] { ++ended; };
        window->clock = [this] { return now; };
        return shown(window.data());
    }
    void login(const QString& user, const QString& password) {
        type(child<QLineEdit>(window, "EditUsuario"), user);
        type(child<QLineEdit>(window, "EditSenha"), password);
        child<QPushButton>(window, "BitBtn1")->click();
    }

    // The log's login lines, oldest first: "Conta|Acao|Texto".
    QStringList loginLines() {
        QStringList lines;
        for (auto st = db->prepare(QStringLiteral("Select Conta, Acao, Texto From Atividade "
                                                  "Where Acao Like 'Login%' Order By Cod"));
             st->step();)
            lines << QStringLiteral("%1|%2|%3")
                         .arg(QString::fromUtf8(st->cellText(0)),
                              QString::fromUtf8(st->cellText(1)),
                              QString::fromUtf8(st->cellText(2)));
        return lines;
    }
    // Every text of every line of the log.
    QString wholeLog() {
        QString all;
        for (auto st = db->prepare(QStringLiteral("Select * From Atividade")); st->step();)
            for (int i = 0; i < st->columnCount(); ++i)
                all += QString::fromUtf8(st->cellText(i)) + QLatin1Char('|');
        return all;
    }

    qint64 owner = 0;
    QPointer<TFLonginInicio> window;
    int ended = 0;
    // The windows' clock, from the real moment on, which the users window
    // (on the real clock) shares.
    QDateTime now = Dates::now();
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
        window->clock = [&c] { return Dates::make(QDate(2024, 3, 5), c.time); };
        window->FormActivate();
        EXPECT_EQ(child<QLabel>(window, "Label4")->text(), QString::fromUtf8(c.greeting))
            << c.time.toString().toStdString();
    }
    delete window;
}

TEST_F(LoginTest, RightUserAndPasswordLetTheUserInWithTheAccountsRoles) {
    const qint64 clerk =
        addAccount(QStringLiteral("vera"), hasher.hash(QStringLiteral("senha-vera")), false,
                   QStringLiteral("Vera Lima"));
    db->execute(QStringLiteral("Update LoginAcesso Set Caixa = 1 Where Cod = %1").arg(clerk));
    open();
    login(QStringLiteral("vera"), QStringLiteral("senha-vera"));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Session::account(), QStringLiteral("vera"));
    EXPECT_EQ(Session::name(), QStringLiteral("Vera Lima"));
    EXPECT_EQ(Session::roles(), Roles(Role::Caixa));
    EXPECT_EQ(loginLines(),
              QStringList{QStringLiteral("vera|Login|Entrada no programa; papéis: Caixa")});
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

// An unknown user name, an inactive account and a wrong password: the same
// answer, the same place, one check by the hashing library each (against the
// dummy hash when no stored hash is checked), the name recorded as typed.
TEST_F(LoginTest, EveryWrongEntryGetsTheSameAnswerForTheSameWork) {
    addAccount(QStringLiteral("antigo"), hasher.hash(QStringLiteral("senha-antiga")), true,
               QStringLiteral("Ex-sócio"), false);
    addAccount(QStringLiteral("caixa"), QStringLiteral("1234"), false);  // stored in the clear
    const struct {
        const char *user, *password;
        int dummyChecks;
    } cases[] = {
        {"ninguem", "segredo1", 1},     // unknown
        {"dono", "segredo1", 1},        // letter case counts
        {"antigo", "senha-antiga", 1},  // inactive, right password
        {"Dono", "Segredo1", 0},        // wrong password: the account's hash is checked
        {"caixa", "4321", 1},           // wrong password stored in the clear
    };
    QStringList expected;
    for (const auto& c : cases) {
        open();
        const int dummies = hasher.dummyChecks();
        const std::uint64_t checks = PasswordHash::verifications();
        login(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!")) << c.user;
        auto* password = child<QLineEdit>(window, "EditSenha");
        EXPECT_TRUE(password->hasFocus()) << c.user;
        EXPECT_EQ(password->selectedText(), QString::fromUtf8(c.password)) << c.user;
        EXPECT_EQ(PasswordHash::verifications() - checks, 1u) << c.user;
        EXPECT_EQ(hasher.dummyChecks() - dummies, c.dummyChecks) << c.user;
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(Session::loggedIn());
        expected << QStringLiteral("%1|Login recusado|").arg(QString::fromUtf8(c.user));
        delete window;
    }
    EXPECT_EQ(loginLines(), expected);
    const QString log = wholeLog();
    for (const auto& c : cases)
        EXPECT_FALSE(log.contains(QString::fromUtf8(c.password), Qt::CaseInsensitive))
            << c.password;
}

// Five failures of one name, over two windows (as after a restart): the
// name waits; a try meanwhile is refused unchecked and unrecorded, and still
// counts as a press of OK.
TEST_F(LoginTest, TooManyWrongTriesMakeTheNameWaitAcrossWindows) {
    open();
    for (int i = 0; i < 3; ++i) login(QStringLiteral("Dono"), QStringLiteral("errada"));
    delete window;
    open();
    for (int i = 0; i < 2; ++i) login(QStringLiteral("Dono"), QStringLiteral("errada"));
    now = now.addSecs(10);
    const std::uint64_t checks = PasswordHash::verifications();
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Muitas tentativas erradas. Tente de novo em 20 segundos."));
    EXPECT_EQ(PasswordHash::verifications(), checks);
    EXPECT_TRUE(child<QLineEdit>(window, "EditSenha")->hasFocus());
    EXPECT_EQ(loginLines().size(), 5);
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));  // the fourth press
    EXPECT_EQ(ended, 1);
    delete window;

    // The users window answers the same way.
    TFUsuario users(tab, hasher);
    type(child<QLineEdit>(&users, "Edit1"), QStringLiteral("Dono"));
    type(child<QLineEdit>(&users, "Edit2"), QStringLiteral("segredo1"));
    child<QPushButton>(&users, "Button1")->click();
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Muitas tentativas erradas.")));
    EXPECT_FALSE(users.isAdministrator());

    now = now.addSecs(20);
    open();
    login(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Session::account(), QStringLiteral("Dono"));
    EXPECT_EQ(loginLines().size(), 6);
    delete window;
}

TEST_F(LoginTest, AnInactiveAccountIsRefusedAsAnUnknownUserAndKeepsItsStoredPassword) {
    const qint64 former = addAccount(QStringLiteral("antigo"), QStringLiteral("senha-antiga"), true,
                                     QStringLiteral("Ex-sócio"), false);
    open();
    for (const char* password : {"senha-antiga", "errada"}) {
        login(QStringLiteral("antigo"), QString::fromLatin1(password));
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!")) << password;
        EXPECT_TRUE(child<QLineEdit>(window, "EditSenha")->hasFocus());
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
    ~FirstRunTest() override {
        delete window;
        Session::logOut();
    }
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
    const std::uint64_t commitsBefore = tab.connection().commitCount();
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
    // Logged in with every role; the account and its login logged together.
    EXPECT_EQ(Session::account(), QStringLiteral("João"));
    EXPECT_EQ(Session::roles(), Role::Vendedor | Role::Caixa | Role::Escritorio | Role::Admin);
    QStringList lines;
    for (auto st = db->prepare(QStringLiteral("Select Conta, Acao, Chave, Texto From Atividade "
                                              "Order By Cod"));
         st->step();)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(QString::fromUtf8(st->cellText(0)), QString::fromUtf8(st->cellText(1)),
                          QString::fromUtf8(st->cellText(2)), QString::fromUtf8(st->cellText(3)));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("João|Conta criada|%1|Usuario João; papéis: "
                                                 "Vendedor, Caixa, Escritório, Admin; ativa")
                                      .arg(cod),
                                  QStringLiteral("João|Login||Primeiro acesso; papéis: Vendedor, "
                                                 "Caixa, Escritório, Admin")}));
    EXPECT_EQ(tab.connection().commitCount() - commitsBefore, 1u);  // one transaction
}

TEST_F(FirstRunTest, AnAccountMadeMeanwhileElsewhereRefusesTheSecondFirstAccount) {
    db->execute(
        QStringLiteral("Insert Into LoginAcesso (Nome, Usuario, Senha, Admin, Ativo) "
                       "Values ('Outro', 'outro', 'x', 1, 1)"));
    fill("João da Silva", "João", "pão de ló", "pão de ló");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Outra estação já cadastrou um usuário. Saia do "
                                                 "programa e entre de novo com a sua conta."));
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Atividade")).toInteger(), 0);
    EXPECT_FALSE(Session::loggedIn());
    EXPECT_TRUE(window->isVisible());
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
    // The tools are an administrator's.
    Session::logIn(QStringLiteral("dono"), QStringLiteral("Dono"),
                   accountRoles(true, false, false, false));
    menu.updateActions();
    EXPECT_FALSE(menu.action(QStringLiteral("Backup1"))->isEnabled());
    installAccessTools(menu, tab, db.settings());
    menu.updateActions();
    EXPECT_TRUE(menu.runLogin);
    EXPECT_TRUE(menu.action(QStringLiteral("Backup1"))->isEnabled());
    EXPECT_TRUE(menu.action(QStringLiteral("Usurios1"))->isEnabled());
    Session::logOut();
}

}  // namespace
