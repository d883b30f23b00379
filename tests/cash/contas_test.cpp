#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "account_level_box.h"
#include "cash_screens.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "menu_harness.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "tf_contas.h"
#include "tf_menu.h"

using namespace morven;

namespace {

// Two level-1 accounts, each with its own tree below.
//   1 Receitas (credit)  -> 1 Vendas -> 1 À Vista, 2 A Prazo
//                        -> 2 Serviços -> 3 Instalação
//   2 Despesas (debit)   -> 3 Administrativas -> 4 Aluguel
class ContasTest : public ::testing::Test {
  protected:
    ContasTest() {
        exec("Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Receitas', 2, 1)");
        exec("Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Despesas', 3, 1)");
        exec("Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Vendas', 1, 2, 1)");
        exec("Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Serviços', 1, 2, 1)");
        exec(
            "Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Administrativas', 2, 3, "
            "1)");
        exec("Insert Into Conta3 (Nome, CdConta2, CdTipo, Ativo) Values ('À Vista', 1, 2, 1)");
        exec("Insert Into Conta3 (Nome, CdConta2, CdTipo, Ativo) Values ('A Prazo', 1, 2, 1)");
        exec("Insert Into Conta3 (Nome, CdConta2, CdTipo, Ativo) Values ('Instalação', 2, 2, 1)");
        exec("Insert Into Conta3 (Nome, CdConta2, CdTipo, Ativo) Values ('Aluguel', 3, 3, 1)");
    }

    void exec(const char* sql) { db->execute(QString::fromUtf8(sql)); }
    qint64 count(const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInteger(); }

    TFContas* open() {
        auto* screen = new TFContas(tab);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }

    static QStringList names(Table* t) {
        QStringList out;
        for (int row = 0; row < t->recordCount(); ++row)
            out << t->valueAt(row, t->fieldIndex(QStringLiteral("Nome"))).toText();
        return out;
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
};

TEST_F(ContasTest, NewAccountsStartActiveOfTypeOneUnderTheCurrentParent) {
    QPointer<TFContas> s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Cadastro de Contas"));
    AccountLevelBox* level2 = s->level(2);
    EXPECT_EQ(level2->navigator()->button(DBNavigator::Delete)->isVisible(), false);
    EXPECT_EQ(level2->navigator()->hint(DBNavigator::Edit), QStringLiteral("Edite"));
    EXPECT_EQ(s->TbConta1->field(QStringLiteral("Nome")).asString(), QStringLiteral("Receitas"));

    // A level-2 account created while "Receitas" is current belongs to it.
    level2->navigator()->click(DBNavigator::Insert);
    EXPECT_TRUE(level2->nameBox()->hasFocus());
    EXPECT_TRUE(level2->activeBox()->isChecked());
    EXPECT_EQ(level2->typeBox()->text(), QStringLiteral("Neutro"));
    QTest::keyClicks(level2->nameBox(), "Outras Receitas");
    level2->navigator()->click(DBNavigator::Post);
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(count("Select count(*) From Conta2 Where Nome = 'Outras Receitas' And CDConta1 = 1 "
                    "And CdTipo = 1 And Ativo = 1"),
              1);

    // Another level-1 account shows only its own children and, at level 3,
    // the children of the first of them; the new account is listed only
    // under its parent.
    s->level(1)->navigator()->click(DBNavigator::Next);
    EXPECT_EQ(names(s->TbConta2), QStringList{QStringLiteral("Administrativas")});
    EXPECT_EQ(names(s->TbConta3), QStringList{QStringLiteral("Aluguel")});
    s->level(1)->navigator()->click(DBNavigator::First);
    EXPECT_EQ(names(s->TbConta2), (QStringList{QStringLiteral("Vendas"), QStringLiteral("Serviços"),
                                               QStringLiteral("Outras Receitas")}));
    EXPECT_EQ(names(s->TbConta3),
              (QStringList{QStringLiteral("À Vista"), QStringLiteral("A Prazo")}));

    // Level 3 under the current level-2 account, and level 1 with the same
    // defaults; the grids show the type's name.
    s->TbConta2->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Serviços")));
    s->level(3)->navigator()->click(DBNavigator::Insert);
    EXPECT_TRUE(s->level(3)->activeBox()->isChecked());
    QTest::keyClicks(s->level(3)->nameBox(), "Manutencao");
    s->level(3)->navigator()->click(DBNavigator::Post);
    EXPECT_EQ(count("Select CdConta2 From Conta3 Where Nome = 'Manutencao'"), 2);
    s->level(1)->navigator()->click(DBNavigator::Insert);
    EXPECT_EQ(s->TbConta1->field(QStringLiteral("Ti_po")).asString(), QStringLiteral("Neutro"));
    EXPECT_TRUE(s->level(1)->activeBox()->isChecked());
    s->level(1)->navigator()->click(DBNavigator::Cancel);
    s->close();
}

TEST_F(ContasTest, ALowerAccountNeedsAStoredParent) {
    exec("Delete From Conta3");
    exec("Delete From Conta2");
    exec("Delete From Conta1");
    QPointer<TFContas> s = open();

    // No level-1 account at all: neither the navigator nor typing creates one.
    s->level(2)->navigator()->click(DBNavigator::Insert);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("conta do nível 1 já salva")));
    EXPECT_EQ(s->TbConta2->state(), Dataset::State::Browse);
    s->level(2)->nameBox()->setFocus();
    QTest::keyClicks(s->level(2)->nameBox(), "x");
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_FALSE(s->TbConta2->isEditing());

    // A level-1 account being inserted has no code yet.
    s->level(1)->navigator()->click(DBNavigator::Insert);
    QTest::keyClicks(s->level(1)->nameBox(), "Receitas");
    dialogs.clear();
    s->level(2)->navigator()->click(DBNavigator::Insert);
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(s->TbConta1->state(), Dataset::State::Insert);
    EXPECT_EQ(count("Select count(*) From Conta2"), 0);

    // Once it is saved, the child is accepted.
    s->level(1)->navigator()->click(DBNavigator::Post);
    s->level(2)->navigator()->click(DBNavigator::Insert);
    EXPECT_EQ(s->TbConta2->state(), Dataset::State::Insert);
    s->close();
    EXPECT_EQ(count("Select count(*) From Conta2"), 0);  // the pending insert was dropped
}

TEST_F(ContasTest, EmptyNameIsRefusedAndTheAccountStaysInInsert) {
    QPointer<TFContas> s = open();
    s->level(1)->navigator()->click(DBNavigator::Insert);
    s->level(1)->navigator()->click(DBNavigator::Post);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(s->TbConta1->state(), Dataset::State::Insert);
    EXPECT_EQ(count("Select count(*) From Conta1"), 2);
    s->close();
}

TEST_F(ContasTest, CtrlDeleteConfirmsAndDeletesOnlyAnAccountNothingDependsOn) {
    exec(
        "Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Conta3) "
        "Values ('Ana', 'Ana', 1, 1, 1)");
    exec("Insert Into Pagtos (CdConta1, CdConta2, CdConta3, Valor) Values (2, 3, 4, 100)");
    QPointer<TFContas> s = open();
    auto ctrlDelete = [&](int level) {
        QTest::keyClick(s->level(level)->grid(), Qt::Key_Delete, Qt::ControlModifier);
    };

    // Refusals, each with its reason; nothing asked, nothing deleted.
    struct Refusal {
        int level;
        const char* account;
        const char* reason;
    } refusals[] = {
        {1, "Receitas", "tem contas do nível 2"},
        {2, "Vendas", "tem contas do nível 3"},
        {3, "À Vista", "usada no cadastro de colaboradores"},
    };
    for (const Refusal& r : refusals) {
        dialogs.clear();
        ctrlDelete(r.level);
        ASSERT_EQ(dialogs.asked().size(), 1u) << r.account;
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("information"));
        EXPECT_TRUE(dialogs.lastText().contains(QString::fromUtf8(r.account)));
        EXPECT_TRUE(dialogs.lastText().contains(QString::fromUtf8(r.reason)))
            << dialogs.lastText().toStdString();
    }
    s->level(1)->navigator()->click(DBNavigator::Next);  // Despesas > Administrativas > Aluguel
    dialogs.clear();
    ctrlDelete(3);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("nas contas a pagar")));
    EXPECT_EQ(count("Select count(*) From Conta3"), 4);

    // A free account: Cancel keeps it, OK deletes that one record.
    s->level(1)->navigator()->click(DBNavigator::First);
    s->level(3)->navigator()->click(DBNavigator::Last);  // A Prazo
    dialogs.clear();
    dialogs.answer(false);
    ctrlDelete(3);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("okcancel"));
    EXPECT_EQ(count("Select count(*) From Conta3"), 4);
    dialogs.answer(true);
    ctrlDelete(3);
    EXPECT_EQ(count("Select count(*) From Conta3"), 3);
    EXPECT_EQ(count("Select count(*) From Conta3 Where Nome = 'A Prazo'"), 0);
    EXPECT_EQ(names(s->TbConta3), QStringList{QStringLiteral("À Vista")});

    // While any level has a pending edit, nothing is deleted.
    s->level(2)->navigator()->click(DBNavigator::Edit);
    dialogs.clear();
    ctrlDelete(3);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("information"));
    EXPECT_EQ(count("Select count(*) From Conta3"), 3);
    s->close();
}

TEST_F(ContasTest, AnAccountClassifiedByAnotherUserDuringTheQuestionIsKept) {
    QPointer<TFContas> s = open();
    s->level(3)->navigator()->click(DBNavigator::Last);  // A Prazo, free when asked
    auto other = db.openAnother();
    dialogs.onQuestion = [&](const QString&) {
        other->execute(
            QStringLiteral("Insert Into Caixa (Data, Historico, Conta1, Conta2, Conta3) "
                           "Values ('2024-03-05 00:00:00', 'Venda', 1, 1, 2)"));
    };
    dialogs.answer(true);
    QTest::keyClick(s->level(3)->grid(), Qt::Key_Delete, Qt::ControlModifier);

    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].kind, QStringLiteral("information"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("usada no caixa")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(count("Select count(*) From Conta3 Where Nome = 'A Prazo'"), 1);
    EXPECT_EQ(names(s->TbConta3),
              (QStringList{QStringLiteral("À Vista"), QStringLiteral("A Prazo")}));
    EXPECT_EQ(s->TbConta3->field(QStringLiteral("Nome")).asString(), QStringLiteral("A Prazo"));
    s->close();
}

TEST_F(ContasTest, EnterStaysEscClosesAndClosingReopensTheSharedAccounts) {
    tab.TbConta1->open();
    tab.TbConta2->open();
    tab.TbConta1->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Despesas")));
    QPointer<TFContas> s = open();

    DBEdit* name = s->level(1)->nameBox();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());

    s->level(1)->navigator()->click(DBNavigator::Insert);
    QTest::keyClicks(name, "Investimentos");
    s->level(1)->navigator()->click(DBNavigator::Post);
    s->level(1)->navigator()->click(DBNavigator::Insert);
    QTest::keyClicks(name, "Rascunho");

    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
    dialogs.answer(true);
    QTest::keyClick(name, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8("Descartar as alterações não gravadas?"));
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(count("Select count(*) From Conta1 Where Nome = 'Rascunho'"), 0);
    EXPECT_EQ(changed.count(), 0);  // nothing stored on the way out

    // The data module lists the new account since it was saved; its current
    // rows stay current.
    EXPECT_TRUE(tab.TbConta1->isActive() && tab.TbConta2->isActive() && tab.TbConta3->isActive());
    EXPECT_EQ(tab.TbConta1->field(QStringLiteral("Nome")).asString(), QStringLiteral("Despesas"));
    EXPECT_EQ(tab.TbConta2->field(QStringLiteral("Nome")).asString(),
              QStringLiteral("Administrativas"));
    EXPECT_TRUE(
        tab.TbConta1->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Investimentos"))));
    EXPECT_TRUE(tab.TbContaTipo->isActive());
}

TEST_F(ContasTest, TheMenuEntryOpensTheScreenOnce) {
    test::MenuHarness harness(tab, {registerCashScreens});
    QAction* item = harness.menu().action(QStringLiteral("Contas1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ChildScreen* first = harness.registry().instance(QStringLiteral("TFContas"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Cadastro de Contas"));
    item->trigger();
    EXPECT_EQ(harness.registry().instance(QStringLiteral("TFContas")), first);
}

}  // namespace
