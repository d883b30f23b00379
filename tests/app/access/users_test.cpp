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

TEST_F(UsersTest, IdentificationRefusesWrongEntriesWithoutALimit) {
    EXPECT_TRUE(groupShown("GroupBox1"));
    EXPECT_FALSE(groupShown("GroupBox2"));
    EXPECT_FALSE(groupShown("GroupBox3"));
    EXPECT_TRUE(child<QLineEdit>(window, "Edit1")->hasFocus());
    for (int i = 0; i < 5; ++i) {
        identify(QStringLiteral("dono"), QStringLiteral("segredo1"));  // letter case counts
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
        identify(QStringLiteral("Dono"), QStringLiteral("segredo"));
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados Incorretos!"));
    }
    EXPECT_TRUE(groupShown("GroupBox1"));
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    EXPECT_TRUE(groupShown("GroupBox2"));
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

    // A new account: typed password hashed; an empty box on a new account
    // stores no password.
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

TEST_F(UsersTest, UserNamesMustBeFilledAndUniqueAndOneAdministratorStays) {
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

    // The only administrator can neither lose the flag nor be deleted.
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(admin)));
    dialogs.clear();
    child<QCheckBox>(window, "DBCheckBox1")->click();
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("É preciso manter pelo menos um administrador."));
    nav->click(DBNavigator::Cancel);
    dialogs.answer(true);
    nav->click(DBNavigator::Delete);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("É preciso manter pelo menos um administrador."));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Admin From LoginAcesso Where Cod = %1").arg(admin))
                  .toInteger(),
              1);
}

TEST_F(UsersTest, AUserNameStoredByAnotherCopyWhileSavingGetsTheSameMessage) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    nav->click(DBNavigator::Insert);
    type(child<DBEdit>(window, "DBEdit3"), QStringLiteral("estoque"));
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
