/*
 * Drives the register screens the way a user does, with tool buttons, key presses and navigator
 * clicks, then checks the messages, the dataset state and the stored rows. Every test starts on a
 * fresh database with a few seeded names, a TTab opened on that database, and scripted dialogs
 * that record what was asked. The screens work with the tab's datasets, so a test can put a table
 * into edit directly and let the screen's button finish the job. Stored rows are then read through
 * the test database, apart from the dataset on screen.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "currency_edit.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "register_form.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "tf_bairro.h"
#include "tf_cidade.h"
#include "tf_contatos_ativ.h"
#include "tf_forma_pagto.h"
#include "tf_pagto_cedente.h"

using namespace morven;

namespace {

// The members are built first and the constructor body runs after them, so the seed rows are
// written once the tab exists and before a test creates its screen.
class RegistersTest : public ::testing::Test {
  protected:
    // Later counts build on these rows: two districts, one city, one activity type and one
    // manufacturer. Adding a seed row here changes the numbers expected below.
    RegistersTest() {
        for (const char* n : {"Centro", "Jardim América"})
            db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(QString::fromUtf8(n))}});
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)"));
        db->execute(QStringLiteral("Insert Into ContatosAtiv (Nome) Values ('Eletricista')"));
        db->execute(QStringLiteral("Insert Into ProdutosFabric (Nome) Values ('Tramontina')"));
    }

    // Waits until the window is exposed, because focus and key events sent earlier could miss it.
    // The check is an EXPECT since an ASSERT returns without a value and cannot be used in a
    // function that returns one.
    template <class T>
    T* show(T* screen) {
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }

    // The lookup goes by Qt object name and gives null when no child matches. Most callers use the
    // result at once, so renaming a widget in a screen crashes the test instead of failing it.
    static QToolButton* button(QWidget* w, const char* name) {
        return w->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static DBEdit* edit(QWidget* w, const char* name) {
        return w->findChild<DBEdit*>(QString::fromLatin1(name));
    }

    qint64 count(const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInteger(); }

    // Types a name in the name box of a freshly inserted row and saves.
    void addName(SimpleRegister* r, const QString& name) {
        // The row must be inserted before typing, and the focus set explicitly, so that the keys
        // land in the name box of the new row.
        button(r, "ToolButton6")->click();
        r->form()->nameBox()->setFocus();
        // A character outside Latin-1 converts to 0 and is typed as 'a', so it would be saved as a
        // different name. The names passed in this file are plain ASCII.
        for (QChar c : name)
            QTest::keyClick(r->form()->nameBox(), c.toLatin1() ? c.toLatin1() : 'a');
        button(r, "ToolButton8")->click();
    }

    // Must stay above the tab, whose initializer reads db.settings(). Destruction runs in reverse,
    // so the tab is gone before its database.
    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
};

TEST_F(RegistersTest, DistrictDuplicateNamesAreRefusedButAnUnchangedSaveIsNot) {
    QPointer<TFBairro> r = show(new TFBairro(tab));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Bairro"));
    EXPECT_EQ(r->form()->nameBox()->maxLength(), 30);

    // Differs from the seeded "Centro" only in case, so the refusal shows that the comparison
    // ignores case.
    addName(r, QStringLiteral("centro"));  // a new district is compared with all of them
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Bairro já cadastrada!"));
    // A refused save keeps the row in insert state, with saving still possible and a second insert
    // blocked, so the user can correct the name.
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Insert);
    EXPECT_TRUE(button(r, "ToolButton8")->isEnabled());
    EXPECT_FALSE(button(r, "ToolButton6")->isEnabled());
    // Abandons the refused row, which leaves the two seeded districts.
    button(r, "ToolButton7")->click();
    EXPECT_EQ(count("Select count(*) From Bairro"), 2);

    // An existing district saved unchanged leaves its own code out of the check.
    tab.TbBairro->first();
    tab.TbBairro->edit();
    // Forgets the earlier refusal. Without this the check for an empty list would see the old
    // message.
    dialogs.clear();
    button(r, "ToolButton8")->click();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Browse);

    addName(r, QStringLiteral("Vila Nova"));
    EXPECT_EQ(count("Select count(*) From Bairro"), 3);
    r->close();
}

// Here the row being edited is not left out of the duplicate check, so the only activity type
// collides with its own name. This differs from the district screen, and the test pins that
// difference.
TEST_F(RegistersTest, ActivityTypeSavedUnchangedIsRefused) {
    auto* r = new TFContatosAtiv(tab);
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->show();
    tab.TbContatosAtiv->first();
    tab.TbContatosAtiv->edit();
    r->findChild<QToolButton*>(QStringLiteral("ToolButton8"))->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Atividade já cadastrada!"));
    EXPECT_TRUE(tab.TbContatosAtiv->isEditing());
    // Rejecting the screen also has to cancel the pending edit on the shared table, or the next
    // screen would find it still editing.
    r->reject();
    EXPECT_FALSE(tab.TbContatosAtiv->isEditing());
}

TEST_F(RegistersTest, CityAndManufacturerDuplicates) {
    QPointer<TFCidade> city = show(new TFCidade(tab));
    addName(city, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Cidade já cadastrada!"));
    city->close();
    // Only the seeded city remains, so closing the screen dropped the refused insert.
    EXPECT_EQ(count("Select count(*) From Cidade"), 1);

    QPointer<TFFabricante> maker = show(new TFFabricante(tab));
    EXPECT_EQ(maker->form()->nameBox()->maxLength(), 25);
    addName(maker, QStringLiteral("Tramontina"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Fabricante já cadastrado!"));
    maker->close();
}

TEST_F(RegistersTest, CityKeepsStateAndItsAbbreviation) {
    QPointer<TFCidade> city = show(new TFCidade(tab));
    button(city, "ToolButton6")->click();
    QTest::keyClicks(city->form()->nameBox(), "Sorocaba");
    auto* states = city->findChild<DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    ASSERT_TRUE(states);
    // Sets the state through the field behind the lookup. The combo box itself is only checked for
    // existence.
    tab.TbCidade->field(QStringLiteral("CdEstado")).setAsInteger(25);
    button(city, "ToolButton8")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    // The test never writes UF. State 25 makes the save store "SP" in the city row itself.
    EXPECT_EQ(db->scalar(QStringLiteral("Select UF From Cidade Where Nome = 'Sorocaba'")).toText(),
              QStringLiteral("SP"));
    // Read from the dataset, not the database, so the saved row must still be the current one.
    EXPECT_EQ(tab.TbCidade->field(QStringLiteral("Nome_Estado")).asString(),
              QStringLiteral("São Paulo"));
    city->close();
}

TEST_F(RegistersTest, EnterMovesOnInTheCityScreenButNotInTheDistrictScreen) {
    QPointer<TFBairro> district = show(new TFBairro(tab));
    DBEdit* name = district->form()->nameBox();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    district->close();

    QPointer<TFCidade> city = show(new TFCidade(tab));
    // Keyboard focus needs an active window, and the district window that had it has just closed.
    city->activateWindow();
    city->form()->nameBox()->setFocus();
    QTest::keyClick(city->form()->nameBox(), Qt::Key_Return);
    EXPECT_FALSE(city->form()->nameBox()->hasFocus());
    city->close();
}

TEST_F(RegistersTest, EscWhileInsertingClosesAndDropsTheNewRow) {
    struct Case {
        const char* name;
        std::function<ChildScreen*()> make;
        Table* table;
    } cases[] = {
        {"Bairro", [&] { return new TFBairro(tab); }, tab.TbBairro},
        {"Cidade", [&] { return new TFCidade(tab); }, tab.TbCidade},
        {"Fabricante", [&] { return new TFFabricante(tab); }, tab.TbProdutosFabric},
        {"Tipo", [&] { return new TFEstoqueTipo(tab); }, tab.TbProdutoTipo},
        {"Cedente", [&] { return new TFPagtoCedente(tab); }, tab.TbCedente},
    };
    // Each screen is paired with the table it edits, so one loop covers all five. The case name is
    // printed on failure to tell them apart.
    for (auto& c : cases) {
        QPointer<ChildScreen> screen = show(c.make());
        c.table->append();
        c.table->field(QStringLiteral("Nome")).setAsString(QStringLiteral("Rascunho"));
        // Without a name this finds the first edit box, whichever the screen has.
        auto* box = screen->findChild<DBEdit*>();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        // Deferred deletion waits for the event loop, which does not run here. Delivering those
        // events now destroys the closed screen, and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull()) << c.name;
        EXPECT_FALSE(c.table->isEditing()) << c.name;
        QString sql = QStringLiteral("Select count(*) From %1 Where Nome = 'Rascunho'")
                          .arg(c.table->tableName());
        EXPECT_EQ(db->scalar(sql).toInteger(), 0) << c.name;
    }
}

TEST_F(RegistersTest, NewCreditorThroughTheNavigator) {
    QPointer<TFPagtoCedente> r = show(new TFPagtoCedente(tab));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Cadastro de Cedentes / Fornecedor"));
    auto* nav = r->findChild<DBNavigator*>(QStringLiteral("DBNavigator1"));
    nav->click(DBNavigator::Insert);
    DBEdit* name = edit(r, "DbEditCedente");
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(tab.TbCedente->field(QStringLiteral("Ativo")).asBoolean());
    EXPECT_FALSE(tab.TbCedente->field(QStringLiteral("Fornecedor")).asBoolean());
    QTest::keyClicks(name, "Distribuidora Sul");
    nav->click(DBNavigator::Post);
    EXPECT_EQ(count("Select count(*) From Cedente Where Nome = 'Distribuidora Sul' And Ativo = 1"),
              1);

    // Closing tells the other screens to reload their supplier lists.
    QSignalSpy changed(&tab, &TTab::registerChanged);
    r->close();
    // Stops the test when no signal came, since the next line reads the first entry.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<TTab::Register>(), TTab::Register::Creditors);
}

TEST_F(RegistersTest, PaymentMethodsOfTheChosenTypeWithoutAutoEdit) {
    db->execute(
        QStringLiteral("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (2, 'Dinheiro', 1)"));
    db->execute(
        QStringLiteral("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Cheque', 1)"));
    // Opened before the screen exists, so that the shared table holds the old rows and the last
    // check proves a refresh.
    tab.TbFormaPagto->open();
    QPointer<TFFormaPagto> r = show(new TFFormaPagto(tab));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Forma de Pagamento"));
    EXPECT_EQ(r->TbFormaPagto->recordCount(), 1);  // type 1 chosen on creation
    EXPECT_EQ(r->TbFormaPagto->field(QStringLiteral("Nome")).asString(), QStringLiteral("Cheque"));

    auto* name = edit(r, "EditFormaPagto");
    name->setFocus();
    QTest::keyClicks(name, "x");
    EXPECT_EQ(r->TbFormaPagto->state(), Dataset::State::Browse);  // no auto-edit

    auto* types = r->findChild<DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    types->setKeyValue(Value::integer(2));
    // The key was set from code, so the handler is called directly to apply type 2. One row
    // matches again, this time "Dinheiro".
    r->DBLookupComboBox1Click();
    EXPECT_EQ(r->TbFormaPagto->recordCount(), 1);

    auto* nav = r->findChild<DBNavigator*>(QStringLiteral("DBNavigator1"));
    EXPECT_EQ(nav->hint(DBNavigator::Edit), QStringLiteral("Edite"));
    nav->click(DBNavigator::Insert);
    // The insert takes its type from the chosen filter, so the new method belongs to type 2.
    EXPECT_EQ(r->TbFormaPagto->field(QStringLiteral("CdTipo")).asInteger(), 2);
    EXPECT_TRUE(r->TbFormaPagto->field(QStringLiteral("Ativo")).asBoolean());
    r->TbFormaPagto->field(QStringLiteral("Nome")).setAsString(QStringLiteral("Pix"));
    nav->click(DBNavigator::Post);
    r->close();
    // The shared payment methods were reopened and show the new method.
    EXPECT_TRUE(tab.TbFormaPagto->isActive());
    EXPECT_TRUE(
        tab.TbFormaPagto->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Pix"))));
}

}  // namespace
