#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "access_fixture.h"
#include "connection.h"
#include "data_error.h"
#include "db_check_box.h"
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
        db->execute(QStringLiteral("Update LoginAcesso Set Caixa = 1 Where Cod = %1").arg(clerk));
        db->execute(
            QStringLiteral("Update LoginAcesso Set Vendedor = 1 Where Cod = %1").arg(other));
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
    void tick(const char* box) { child<QCheckBox>(window, box)->click(); }
    DBNavigator* navigator(const char* name) { return child<DBNavigator>(window, name); }
    // The activity log's lines about accounts, oldest first: "Acao|Chave|Texto".
    QStringList accountLines() {
        auto st = db->prepare(QStringLiteral(
            "Select Acao, Chave, Texto From Atividade Where Objeto = 'LoginAcesso' Order By Cod"));
        QStringList lines;
        while (st->step())
            lines << QStringLiteral("%1|%2|%3")
                         .arg(QString::fromUtf8(st->cellText(0)))
                         .arg(st->cellKind(1) == Statement::CellKind::Null ? 0 : st->cellInt(1))
                         .arg(QString::fromUtf8(st->cellText(2)));
        return lines;
    }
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
    tick("DBCheckBoxVendedor");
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
    tick("DBCheckBoxCaixa");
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
    tick("DBCheckBoxEscritorio");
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
    tick("DBCheckBoxEscritorio");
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

namespace {

TEST_F(UsersTest, TheFourRoleBoxesAreBoundAndAnAccountKeepsExactlyTheOnesTicked) {
    const struct {
        const char* box;
        const char* field;
        const char* caption;
    } boxes[] = {{"DBCheckBoxVendedor", "Vendedor", "Vendedor"},
                 {"DBCheckBoxCaixa", "Caixa", "Caixa"},
                 {"DBCheckBoxEscritorio", "Escritorio", "Escritório"},
                 {"DBCheckBox1", "Admin", "Admin"},
                 {"DBCheckBox2", "Ativo", "Ativo"}};
    for (const auto& b : boxes) {
        auto* box = child<DBCheckBox>(window, b.box);
        EXPECT_EQ(box->dataField(), QString::fromLatin1(b.field)) << b.box;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption)) << b.box;
    }
    // An account of an older database, with none of the flags.
    const qint64 old = addAccount(QStringLiteral("antiga"), hasher.hash(QStringLiteral("antiga1")),
                                  false, QStringLiteral("Conta Antiga"));
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    nav->click(DBNavigator::Refresh);
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(old)));
    for (const auto& b : boxes)
        EXPECT_EQ(child<QCheckBox>(window, b.box)->isChecked(), QLatin1String(b.field) == "Ativo")
            << b.box;
    // Saved by an administrator, it holds what he ticked: at least one role.
    type(child<DBEdit>(window, "DBEdit2"), QStringLiteral("Conta Revista"));
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral(
                  "Marque pelo menos um papel da conta: Vendedor, Caixa, Escritório ou Admin."));
    EXPECT_EQ(window->QryLogin->state(), Dataset::State::Edit);
    tick("DBCheckBoxCaixa");
    tick("DBCheckBoxEscritorio");
    nav->click(DBNavigator::Post);
    ASSERT_EQ(window->QryLogin->state(), Dataset::State::Browse);
    const auto flags = [&] {
        QString marks;
        for (const char* f : {"Vendedor", "Caixa", "Escritorio", "Admin"})
            marks += flag(old, f) ? QLatin1Char('1') : QLatin1Char('0');
        return marks;
    };
    EXPECT_EQ(flags(), QStringLiteral("0110"));
    tick("DBCheckBoxCaixa");
    tick("DBCheckBox1");
    nav->click(DBNavigator::Post);
    EXPECT_EQ(flags(), QStringLiteral("0011"));
}

// Every save of an account writes its line in the same transaction: what
// changed, never the password or its hash; a refused save writes none, and
// a removal keeps the data layer's line.
TEST_F(UsersTest, EverySavedChangeOfAnAccountIsLoggedWithoutItsSecret) {
    identify(QStringLiteral("Dono"), QStringLiteral("segredo1"));
    DBNavigator* nav = navigator("DBNavigator1");
    auto* password = child<QLineEdit>(window, "Edit3");
    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(clerk)));
    type(child<DBEdit>(window, "DBEdit2"), QStringLiteral("Pedro Alves"));
    type(password, QStringLiteral("trocada1"));
    nav->click(DBNavigator::Post);
    const QString hash = stored(clerk);
    type(password, QStringLiteral("curta"));  // refused: nothing stored, nothing logged
    nav->click(DBNavigator::Post);
    nav->click(DBNavigator::Cancel);
    nav->click(DBNavigator::Edit);  // saved unchanged: nothing to log
    nav->click(DBNavigator::Post);
    tick("DBCheckBoxVendedor");
    tick("DBCheckBox2");
    nav->click(DBNavigator::Post);

    nav->click(DBNavigator::Insert);
    type(child<DBEdit>(window, "DBEdit3"), QStringLiteral("ana"));
    type(password, QStringLiteral("senha-da-ana"));
    tick("DBCheckBoxVendedor");
    nav->click(DBNavigator::Post);

    ASSERT_TRUE(window->QryLogin->locate(QStringLiteral("Cod"), Value::integer(other)));
    dialogs.answer(true);
    nav->click(DBNavigator::Delete);

    const qint64 ana =
        db->scalar(QStringLiteral("Select Cod From LoginAcesso Where Usuario = 'ana'")).toInteger();
    const QStringList expected = {
        QStringLiteral("Conta alterada|%1|Nome; senha alterada; papéis: Caixa; ativa").arg(clerk),
        QStringLiteral("Conta alterada|%1|papéis: Vendedor, Caixa; inativa").arg(clerk),
        QStringLiteral("Conta criada|%1|Usuario ana; papéis: Vendedor; ativa").arg(ana),
        QStringLiteral("Exclusão|%1|").arg(other)};
    EXPECT_EQ(accountLines(), expected);
    QString all;
    for (auto st = db->prepare(QStringLiteral("Select Texto From Atividade")); st->step();)
        all += QString::fromUtf8(st->cellText(0)) + QLatin1Char(' ');
    for (const QString& secret :
         {QStringLiteral("trocada1"), QStringLiteral("senha-da-ana"), hash, hash.mid(30)})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

// A user who is not an administrator changes his own data: the same line.
TEST_F(UsersTest, AUsersChangeOfHisOwnAccountIsLoggedToo) {
    identify(QStringLiteral("caixa"), QStringLiteral("caixa123"));
    type(child<DBEdit>(window, "DBEdit5"), QStringLiteral("pedro"));
    type(child<QLineEdit>(window, "Edit4"), QStringLiteral("outra-senha"));
    navigator("DBNavigator2")->click(DBNavigator::Post);
    EXPECT_EQ(accountLines(),
              QStringList{QStringLiteral("Conta alterada|%1|Usuario; senha alterada; papéis: "
                                         "Caixa; ativa")
                              .arg(clerk)});
}

}  // namespace
