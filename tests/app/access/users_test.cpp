#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "access_fixture.h"
#include "data_error.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "query.h"
#include "tf_usuario.h"

using namespace morven;
using morven::test::child;

namespace {

class UsersTest : public test::AccessFixture {
  protected:
    UsersTest() {
        admin = addAccount(QStringLiteral("Dono"), hasher.hash(QStringLiteral("segredo1")), true,
                           QStringLiteral("Maria"));
        clerk = addAccount(QStringLiteral("caixa"), hasher.hash(QStringLiteral("caixa123")), false,
                           QStringLiteral("Pedro"));
        other = addAccount(QStringLiteral("vendas"), QStringLiteral("vendas1"), false,
                           QStringLiteral("Rita"));
        window = new TFUsuario(tab, hasher);
        shown(window.data());
    }
    ~UsersTest() override { delete window; }

    void identify(const QString& user, const QString& password) {
        type(child<QLineEdit>(window, "Edit1"), user);
        type(child<QLineEdit>(window, "Edit2"), password);
        child<QPushButton>(window, "Button1")->click();
    }
    bool groupShown(const char* name) { return child<QGroupBox>(window, name)->isVisible(); }
    DBNavigator* navigator(const char* name) { return child<DBNavigator>(window, name); }
    QString user(qint64 cod) {
        return db->scalar(QStringLiteral("Select Usuario From LoginAcesso Where Cod = %1").arg(cod))
            .toText();
    }

    qint64 admin = 0, clerk = 0, other = 0;
    QPointer<TFUsuario> window;
};

TEST_F(UsersTest, IdentificationAllowsThreeWrongTriesPerOpening) {
    EXPECT_TRUE(groupShown("GroupBox1"));
    EXPECT_FALSE(groupShown("GroupBox2"));
    EXPECT_FALSE(groupShown("GroupBox3"));
    EXPECT_TRUE(child<QLineEdit>(window, "Edit1")->hasFocus());
    identify(QStringLiteral("dono"), QStringLiteral("segredo1"));  // letter case counts
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
    identify(QStringLiteral("Dono"), QStringLiteral("segredo"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_TRUE(groupShown("GroupBox2"));
    delete window;

    // A fresh window, three wrong tries: the fourth Ok closes it unchecked.
    window = new TFUsuario(tab, hasher);
    shown(window.data());
    for (int i = 0; i < 3; ++i) identify(QStringLiteral("Dono"), QStringLiteral("errada"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.asked().size(), 5u);
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_EQ(dialogs.asked().size(), 5u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isAdministrator());
}

TEST_F(UsersTest, AdministratorKeepsEveryAccountWithTheFullNavigator) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_TRUE(window->isAdministrator());
    EXPECT_FALSE(groupShown("GroupBox1"));
    EXPECT_TRUE(groupShown("GroupBox2"));
    EXPECT_FALSE(groupShown("GroupBox3"));
    EXPECT_EQ(child<QGroupBox>(window, "GroupBox2")->x(), 8);
    EXPECT_EQ(window->QryLogin->recordCount(), 3);
    DBNavigator* nav = navigator("DBNavigator1");
    EXPECT_EQ(nav->visibleButtons(), DBNavigator::kAllButtons);
    EXPECT_EQ(nav->hint(DBNavigator::Delete), QStringLiteral("Deletar"));
    EXPECT_EQ(nav->hint(DBNavigator::Refresh), QStringLiteral("Refresh"));
    EXPECT_EQ(child<DBGrid>(window, "DBGrid1")->model()->columnCount(), 1);

    // A new account: typed password hashed.
    nav->click(DBNavigator::Insert);
    type(child<DBEdit>(window, "DBEdit2"), QStringLiteral("Ana Souza"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter moves on in tab order
    EXPECT_EQ(QApplication::focusWidget(), child<DBEdit>(window, "DBEdit3"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(window, "Edit3"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nova-senha"));
    nav->click(DBNavigator::Post);
    EXPECT_TRUE(child<QLineEdit>(window, "Edit3")->text().isEmpty());
    const qint64 ana = db->scalar(QStringLiteral("Select max(Cod) From LoginAcesso")).toInteger();
    EXPECT_EQ(user(ana), QStringLiteral("ana"));
    EXPECT_TRUE(PasswordHash::verify(stored(ana), QStringLiteral("nova-senha")));

    // Deleting another account.
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(other)));
    dialogs.answer(true);
    nav->click(DBNavigator::Delete);
    EXPECT_EQ(
        db->scalar(QStringLiteral("Select count(*) From LoginAcesso Where Cod = %1").arg(other))
            .toInteger(),
        0);
}

TEST_F(UsersTest, PasswordBoxesStartEmptyAndAnEmptyBoxKeepsTheStoredHash) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    auto* password = child<QLineEdit>(window, "Edit3");
    DBNavigator* nav = navigator("DBNavigator1");
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(clerk)));
    const QString before = stored(clerk);

    // Typing a password puts the row into edit; saving stores its hash and
    // empties the box.
    type(password, QStringLiteral("trocada1"));
    EXPECT_EQ(window->QryLogin->state(), Dataset::State::Edit);
    nav->click(DBNavigator::Post);
    EXPECT_TRUE(password->text().isEmpty());
    const QString changed = stored(clerk);
    EXPECT_NE(changed, before);
    EXPECT_TRUE(PasswordHash::verify(changed, QStringLiteral("trocada1")));

    // Editing the name with the box empty keeps the hash.
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(clerk)));
    EXPECT_TRUE(password->text().isEmpty());
    type(child<DBEdit>(window, "DBEdit2"), QStringLiteral("Pedro Alves"));
    nav->click(DBNavigator::Post);
    EXPECT_EQ(stored(clerk), changed);

    // Cancel drops a typed password; a new row starts with an empty box.
    type(password, QStringLiteral("descartada"));
    nav->click(DBNavigator::Cancel);
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(stored(clerk), changed);
    nav->click(DBNavigator::Insert);
    EXPECT_TRUE(password->text().isEmpty());
    nav->click(DBNavigator::Cancel);
}

TEST_F(UsersTest, EveryPasswordSetHasAtLeastSixCharacters) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    auto* password = child<QLineEdit>(window, "Edit3");
    const QString refused = QStringLiteral("A senha precisa de pelo menos 6 caracteres.");
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(clerk)));
    const QString before = stored(clerk);
    type(password, QStringLiteral("12345"));
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(), refused);
    EXPECT_EQ(window->QryLogin->state(), Dataset::State::Edit);
    EXPECT_EQ(stored(clerk), before);
    type(password, QStringLiteral("123456"));
    nav->click(DBNavigator::Post);
    EXPECT_TRUE(PasswordHash::verify(stored(clerk), QStringLiteral("123456")));

    // A new account has no stored password to keep: an empty box is refused.
    nav->click(DBNavigator::Insert);
    type(child<DBEdit>(window, "DBEdit3"), QStringLiteral("sem-senha"));
    dialogs.clear();
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(), refused);
    EXPECT_EQ(accounts(), 3);
    nav->click(DBNavigator::Cancel);

    // A user who is not an administrator, on his own account.
    delete window;
    window = new TFUsuario(tab, hasher);
    shown(window.data());
    identify(QStringLiteral("caixa"), QStringLiteral("123456"));
    type(child<QLineEdit>(window, "Edit4"), QStringLiteral("abc"));
    dialogs.clear();
    navigator("DBNavigator2")->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(), refused);
    EXPECT_TRUE(PasswordHash::verify(stored(clerk), QStringLiteral("123456")));
}

TEST_F(UsersTest, UserNamesMustBeFilledAndUnique) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(clerk)));
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"vendas", "Usuário já cadastrado!"}, {"  ", "Informe o usuário."}};
    for (const auto& r : refused) {
        type(child<DBEdit>(window, "DBEdit3"), QString::fromUtf8(r.typed));
        nav->click(DBNavigator::Post);
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(r.message));
        EXPECT_EQ(window->QryLogin->state(), Dataset::State::Edit);
    }
    type(child<DBEdit>(window, "DBEdit3"),
         QStringLiteral("Vendas"));  // differs in case: another user
    nav->click(DBNavigator::Post);
    EXPECT_EQ(user(clerk), QStringLiteral("Vendas"));
}

TEST_F(UsersTest, OneActiveAdministratorAlwaysStays) {
    const qint64 former = addAccount(QStringLiteral("gerente"), hasher.hash(QStringLiteral("g")),
                                     true, QStringLiteral("Gerente"), false);
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    nav->click(DBNavigator::Refresh);  // the manager's account came after the opening
    auto* adminBox = child<QCheckBox>(window, "DBCheckBox1");
    auto* activeBox = child<QCheckBox>(window, "DBCheckBox2");
    const QString refused = QStringLiteral("É preciso manter pelo menos um administrador ativo.");
    // The owner is the only active administrator (the manager's account is
    // inactive): he keeps both flags and his account.
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(admin)));
    for (QCheckBox* box : {adminBox, activeBox}) {
        dialogs.clear();
        box->click();
        nav->click(DBNavigator::Post);
        EXPECT_EQ(dialogs.lastText(), refused) << box->objectName().toStdString();
        EXPECT_EQ(window->QryLogin->state(), Dataset::State::Edit);
        nav->click(DBNavigator::Cancel);
    }
    dialogs.answer(true);
    nav->click(DBNavigator::Delete);
    EXPECT_EQ(dialogs.lastText(), refused);
    EXPECT_TRUE(flag(admin, "Admin"));
    EXPECT_TRUE(flag(admin, "Ativo"));

    // Once the manager is active again the owner may step down.
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(former)));
    activeBox->click();
    nav->click(DBNavigator::Post);
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(admin)));
    activeBox->click();
    nav->click(DBNavigator::Post);
    EXPECT_EQ(window->QryLogin->state(), Dataset::State::Browse);
    EXPECT_TRUE(flag(former, "Ativo"));
    EXPECT_FALSE(flag(admin, "Ativo"));
}

TEST_F(UsersTest, AnInactiveAccountCannotIdentifyAndANewAccountStartsActive) {
    const qint64 former = addAccount(QStringLiteral("antigo"), hasher.hash(QStringLiteral("a1")),
                                     true, QStringLiteral("Ex-sócio"), false);
    identify(QStringLiteral("antigo"), QStringLiteral("a1"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
    EXPECT_TRUE(groupShown("GroupBox1"));

    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    nav->click(DBNavigator::Insert);
    EXPECT_TRUE(child<QCheckBox>(window, "DBCheckBox2")->isChecked());
    type(child<DBEdit>(window, "DBEdit3"), QStringLiteral("novo"));
    type(child<QLineEdit>(window, "Edit3"), QStringLiteral("senha-nova"));
    nav->click(DBNavigator::Post);
    const qint64 added = db->scalar(QStringLiteral("Select max(Cod) From LoginAcesso")).toInteger();
    EXPECT_GT(added, former);
    EXPECT_TRUE(flag(added, "Ativo"));
    EXPECT_FALSE(flag(added, "Admin"));
}

TEST_F(UsersTest, AUserNameStoredByAnotherCopyWhileSavingGetsTheSameMessage) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    nav->click(DBNavigator::Insert);
    type(child<DBEdit>(window, "DBEdit3"), QStringLiteral("estoque"));
    type(child<QLineEdit>(window, "Edit3"), QStringLiteral("senha-nova"));
    // The other copy stores the name after this window looked for it.
    auto windowHook = window->QryLogin->beforePost;
    window->QryLogin->beforePost = [&](Dataset& d) {
        windowHook(d);
        addAccount(QStringLiteral("estoque"), QString(), false);
    };
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Usuário já cadastrado!"));
    EXPECT_EQ(window->QryLogin->state(), Dataset::State::Insert);
    EXPECT_EQ(accounts(), 4);
}

TEST_F(UsersTest, AnotherUserSeesAndChangesOnlyHisOwnAccount) {
    identify(QStringLiteral("caixa"), QStringLiteral("caixa123"));
    EXPECT_FALSE(window->isAdministrator());
    EXPECT_FALSE(groupShown("GroupBox1"));
    EXPECT_FALSE(groupShown("GroupBox2"));
    EXPECT_TRUE(groupShown("GroupBox3"));
    EXPECT_EQ(child<QGroupBox>(window, "GroupBox3")->x(), 8);
    EXPECT_EQ(window->QryLogin->recordCount(), 1);
    EXPECT_EQ(window->QryLogin->field(QStringLiteral("Cod")).asInteger(), clerk);
    DBNavigator* nav = navigator("DBNavigator2");
    EXPECT_EQ(nav->visibleButtons(),
              DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel | DBNavigator::Refresh);

    type(child<DBEdit>(window, "DBEdit5"), QStringLiteral("caixa2"));
    type(child<QLineEdit>(window, "Edit4"), QStringLiteral("outra-senha"));
    nav->click(DBNavigator::Post);
    EXPECT_EQ(user(clerk), QStringLiteral("caixa2"));
    EXPECT_TRUE(PasswordHash::verify(stored(clerk), QStringLiteral("outra-senha")));
    nav->click(DBNavigator::Refresh);
    EXPECT_EQ(window->QryLogin->recordCount(), 1);

    // No way to other accounts, nor to adding or removing one.
    EXPECT_THROW(window->QryLogin->insert(), DataError);
    EXPECT_THROW(window->QryLogin->remove(), DataError);
    EXPECT_EQ(accounts(), 3);
}

TEST_F(UsersTest, EscClosesTheWindowAndDropsAPendingEdit) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    type(child<DBEdit>(window, "DBEdit2"), QStringLiteral("Nome Descartado"));
    QTest::keyClick(child<DBEdit>(window, "DBEdit2"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nome From LoginAcesso Where Cod = %1").arg(admin))
                  .toText(),
              QStringLiteral("Maria"));
}

}  // namespace
