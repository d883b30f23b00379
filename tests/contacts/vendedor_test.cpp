#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "contacts_screens.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "lookup_list_model.h"
#include "menu_harness.h"
#include "plus_label.h"
#include "query.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"
#include "tf_menu.h"
#include "tf_vendedor.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using morven::test::pick;
using morven::test::retype;

namespace {

// Accounts (code, name, parent, type):
//   level 1: 1 Receitas (2), 2 Despesas (3), 3 Transferências (1)
//   level 2: 1 Vendas (1, 2), 2 Serviços (1, 2), 3 Devoluções (1, 3), 4 Depósitos (3, 1)
//   level 3: 1 Balcão (1, 2), 2 Externas (1, 1), 3 Instalação (2, 2), 4 Estornos (1, 3)
class VendedorTest : public ::testing::Test {
  protected:
    VendedorTest() {
        for (const char* sql :
             {"Insert Into Conta1 (Nome, CdTipo) Values ('Receitas', 2)",
              "Insert Into Conta1 (Nome, CdTipo) Values ('Despesas', 3)",
              "Insert Into Conta1 (Nome, CdTipo) Values ('Transferências', 1)",
              "Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Vendas', 1, 2)",
              "Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Serviços', 1, 2)",
              "Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Devoluções', 1, 3)",
              "Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Depósitos', 3, 1)",
              "Insert Into Conta3 (Nome, CdConta2, CdTipo) Values ('Balcão', 1, 2)",
              "Insert Into Conta3 (Nome, CdConta2, CdTipo) Values ('Externas', 1, 1)",
              "Insert Into Conta3 (Nome, CdConta2, CdTipo) Values ('Instalação', 2, 2)",
              "Insert Into Conta3 (Nome, CdConta2, CdTipo) Values ('Estornos', 1, 3)",
              "Insert Into Bairro (Nome) Values ('Centro')",
              "Insert Into Bairro (Nome) Values ('Vila Rezende')",
              "Insert Into Cidade (Nome, UF, CdEstado) Values ('Piracicaba', 'SP', 25)",
              "Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Conta3, Ativo) "
              "Values ('Ana Souza', 'Ana', 1, 1, 1, 1)"})
            db->execute(QString::fromUtf8(sql));
    }

    TFVendedor* open(ScreenRegistry* registry = nullptr) {
        auto* screen = new TFVendedor(tab, registry);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }

    static DBLookupComboBox* account(QWidget* w, int level) {
        const QByteArray name = QStringLiteral("DBLookupConta%1").arg(level).toLatin1();
        return child<DBLookupComboBox>(w, name.constData());
    }
    static QToolButton* button(QWidget* w, const char* name) { return child<QToolButton>(w, name); }

    // Gives the box the focus as Tab does (its Enter handler runs).
    static void enter(QWidget* box) {
        QWidget* window = box->window();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
    }

    // Types the name and the short name and picks the first two accounts of a
    // new staff member, all but the field `missing` (without the first
    // account the second one cannot be picked either).
    static void fillIn(TFVendedor* s, const char* missing,
                       const QString& name = QStringLiteral("Bruno")) {
        auto skipped = [missing](const char* field) {
            return missing && qstrcmp(missing, field) == 0;
        };
        if (!skipped("Nome")) retype(child(s, "DBEdit3"), name);
        if (!skipped("NomePedido")) retype(child(s, "DBEdit2"), name);
        if (!skipped("Conta1")) pick(account(s, 1), QStringLiteral("Receitas"));
        if (!skipped("Conta2") && !skipped("Conta1")) pick(account(s, 2), QStringLiteral("Vendas"));
    }

    static QStringList entries(DBLookupComboBox* box) {
        QStringList out;
        for (int row = 0; row < box->listModel()->listCount(); ++row) out << box->itemText(row);
        return out;
    }

    QString field(TFVendedor* s, const char* name) {
        return s->TbVendedor->field(QString::fromLatin1(name)).asString();
    }
    qint64 count(const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInteger(); }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
};

TEST_F(VendedorTest, ANewStaffMemberWithoutALevelThreeAccountIsSaved) {
    QPointer<TFVendedor> s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Colaboadores"));
    EXPECT_FALSE(button(s, "ButSalvar")->isEnabled());

    button(s, "ButNovo")->click();
    auto* name = child<DBEdit>(s, "DBEdit3");
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(s->TbVendedor->state(), Dataset::State::Insert);
    EXPECT_FALSE(child<DBCheckBox>(s, "DBCheckBox1")->isChecked());
    EXPECT_FALSE(button(s, "ButNovo")->isEnabled());
    EXPECT_TRUE(button(s, "ButSalvar")->isEnabled());

    QTest::keyClicks(name, "Carlos Bianchi");
    auto* shortName = child<DBEdit>(s, "DBEdit2");
    EXPECT_EQ(shortName->maxLength(), 12);
    shortName->setFocus();
    QTest::keyClicks(shortName, "Carlos Eduardo B.");  // 17 characters typed
    EXPECT_EQ(field(s, "NomePedido"), QStringLiteral("Carlos Eduar"));
    pick(account(s, 1), QStringLiteral("Receitas"));
    pick(account(s, 2), QStringLiteral("Serviços"));
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(s->TbVendedor->state(), Dataset::State::Browse);
    EXPECT_EQ(count("Select count(*) From Vendedor Where Nome = 'Carlos Bianchi' And "
                    "NomePedido = 'Carlos Eduar' And Conta1 = 1 And Conta2 = 2 And "
                    "Conta3 Is Null And Ativo = 0"),
              1);
    s->close();
}

TEST_F(VendedorTest, SavingWithoutARequiredFieldIsRefusedAndTheRowStaysInInsert) {
    QPointer<TFVendedor> s = open();
    const char* required[] = {"Nome", "NomePedido", "Conta1", "Conta2"};
    for (const char* missing : required) {
        button(s, "ButNovo")->click();
        Table* t = s->TbVendedor;
        fillIn(s, missing);
        dialogs.clear();
        button(s, "ButSalvar")->click();
        ASSERT_EQ(dialogs.asked().size(), 1u) << missing;
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
        EXPECT_TRUE(dialogs.lastText().contains(QString::fromLatin1(missing))) << missing;
        EXPECT_EQ(t->state(), Dataset::State::Insert) << missing;
        button(s, "ButCancelar")->click();
    }
    EXPECT_EQ(count("Select count(*) From Vendedor"), 1);
    s->close();
}

TEST_F(VendedorTest, AccountListsNarrowWhileTheirBoxHasTheFocus) {
    QPointer<TFVendedor> s = open();
    EXPECT_EQ(s->QryConta1->sqlLine(TFVendedor::kWhereLine),
              QStringLiteral("Where CdTipo in (1,2,3)"));

    // Level 1 offers types 1 and 2 while it has the focus.
    enter(account(s, 1));
    EXPECT_EQ(s->QryConta1->sqlLine(TFVendedor::kWhereLine),
              QStringLiteral("Where CdTipo in (1,2)"));
    EXPECT_EQ(entries(account(s, 1)),
              (QStringList{QStringLiteral("Receitas"), QStringLiteral("Transferências")}));

    // Level 2 offers the children of Ana's level-1 account, of types 1 and 2;
    // level 1, left, lists every account again.
    enter(account(s, 2));
    EXPECT_EQ(s->QryConta1->sqlLine(TFVendedor::kWhereLine), QStringLiteral("Where Cod > 0"));
    EXPECT_EQ(s->QryConta1->recordCount(), 3);
    EXPECT_EQ(s->QryConta2->sqlLine(TFVendedor::kWhereLine),
              QStringLiteral("Where CdConta1 = 1 and CdTipo in (1,2)"));
    EXPECT_EQ(entries(account(s, 2)),
              (QStringList{QStringLiteral("Serviços"), QStringLiteral("Vendas")}));
    EXPECT_EQ(account(s, 2)->text(), QStringLiteral("Vendas"));

    enter(account(s, 3));
    EXPECT_EQ(s->QryConta3->sqlLine(TFVendedor::kWhereLine),
              QStringLiteral("Where CdConta2 = 1 and CdTipo in (1,2)"));
    EXPECT_EQ(entries(account(s, 3)),
              (QStringList{QStringLiteral("Balcão"), QStringLiteral("Externas")}));
    child<DBEdit>(s, "DBEdit3")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s->QryConta3->sqlLine(TFVendedor::kWhereLine), QStringLiteral("Where Cod > 0"));
    EXPECT_EQ(s->QryConta3->recordCount(), 4);
    s->close();
}

TEST_F(VendedorTest, ChoosingAnAccountEmptiesTheLevelsBelowIt) {
    QPointer<TFVendedor> s = open();

    // A new level-1 account empties levels 2 and 3; level 2 must be chosen
    // again before the staff member can be saved.
    pick(account(s, 1), QStringLiteral("Transferências"));
    EXPECT_EQ(s->TbVendedor->state(), Dataset::State::Edit);
    EXPECT_EQ(field(s, "Conta1"), QStringLiteral("3"));
    EXPECT_TRUE(s->TbVendedor->field(QStringLiteral("Conta2")).isNull());
    EXPECT_TRUE(s->TbVendedor->field(QStringLiteral("Conta3")).isNull());
    EXPECT_EQ(account(s, 2)->text(), QString());
    button(s, "ButSalvar")->click();
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(s->TbVendedor->state(), Dataset::State::Edit);

    // A level-2 account empties level 3.
    pick(account(s, 2), QStringLiteral("Depósitos"));
    EXPECT_EQ(field(s, "Conta2"), QStringLiteral("4"));
    button(s, "ButCancelar")->click();
    pick(account(s, 3), QStringLiteral("Externas"));
    EXPECT_EQ(field(s, "Conta3"), QStringLiteral("2"));
    pick(account(s, 2), QStringLiteral("Serviços"));
    EXPECT_TRUE(s->TbVendedor->field(QStringLiteral("Conta3")).isNull());
    s->close();
}

TEST_F(VendedorTest, ALowerLevelChosenWithoutTheLevelAboveSendsTheFocusBack) {
    QPointer<TFVendedor> s = open();
    button(s, "ButNovo")->click();

    // With no level-1 account the level-2 box offers the accounts of types 1
    // and 2; a pick is refused and the focus goes back to level 1.
    pick(account(s, 2), QStringLiteral("Vendas"));
    EXPECT_TRUE(s->TbVendedor->field(QStringLiteral("Conta2")).isNull());
    EXPECT_TRUE(account(s, 1)->hasFocus());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Escolha primeiro a Conta1."));

    pick(account(s, 1), QStringLiteral("Receitas"));
    pick(account(s, 3), QStringLiteral("Balcão"));
    EXPECT_TRUE(s->TbVendedor->field(QStringLiteral("Conta3")).isNull());
    EXPECT_TRUE(account(s, 2)->hasFocus());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Escolha primeiro a Conta2."));
    s->close();
}

TEST_F(VendedorTest, DistrictAndCityAreKeptAsTextCodes) {
    QPointer<TFVendedor> s = open();
    pick(child<DBLookupComboBox>(s, "DBLookupBairro"), QStringLiteral("Vila Rezende"));
    pick(child<DBLookupComboBox>(s, "DBLookupCidade"), QStringLiteral("Piracicaba"));
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("Select CdBairro || '/' || typeof(CdBairro) || ' ' || "
                                        "CdCidade From Vendedor"))
                  .toText(),
              QStringLiteral("2/text 1"));
    s->close();

    s = open();
    EXPECT_EQ(child<DBLookupComboBox>(s, "DBLookupBairro")->text(), QStringLiteral("Vila Rezende"));
    s->close();
}

TEST_F(VendedorTest, EnterMovesOnEscDropsTheNewRowAndClosingReopensTheSharedStaff) {
    db->execute(
        QStringLiteral("Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2) "
                       "Values ('Zeca', 'Zeca', 1, 1)"));
    tab.TbVendedor->open();
    tab.TbVendedor->last();  // Zeca, as another screen left it
    QPointer<TFVendedor> s = open();

    auto* shortName = child<DBEdit>(s, "DBEdit2");
    shortName->setFocus();
    QTest::keyClick(shortName, Qt::Key_Return);
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit3")->hasFocus());

    button(s, "ButNovo")->click();
    fillIn(s, nullptr, QStringLiteral("Bruna"));
    button(s, "ButSalvar")->click();
    button(s, "ButNovo")->click();
    QTest::keyClicks(child<DBEdit>(s, "DBEdit3"), "Rascunho");

    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
    dialogs.answer(true);
    QTest::keyClick(child<DBEdit>(s, "DBEdit3"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8("Descartar as alterações não gravadas?"));
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(count("Select count(*) From Vendedor Where Nome = 'Rascunho'"), 0);
    EXPECT_EQ(changed.count(), 0);  // nothing stored on the way out; Bruna was told when saved
    EXPECT_EQ(tab.TbVendedor->field(QStringLiteral("Nome")).asString(), QStringLiteral("Zeca"));
    EXPECT_TRUE(
        tab.TbVendedor->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Bruna"))));
}

TEST_F(VendedorTest, TheMenuEntryAndThePlusLabelsOpenTheirScreens) {
    test::MenuHarness harness(tab, {registerContactsScreens});
    TFMenu& menu = harness.menu();
    QAction* item = menu.action(QStringLiteral("Vendedor1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ChildScreen* screen = menu.registry().instance(QStringLiteral("TFVendedor"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Colaboadores"));

    auto* label = child<PlusLabel>(screen, "LabelBairro");
    EXPECT_EQ(label->text(), QStringLiteral("Bairro +"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(menu.registry().instance(QStringLiteral("TFBairro")));
    EXPECT_EQ(child<PlusLabel>(screen, "LabelConta2")->screenClass(), QStringLiteral("TFContas"));
}

}  // namespace
