#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "db_lookup_combo_box.h"
#include "register_fixture.h"
#include "tf_bairro.h"
#include "tf_cidade.h"
#include "tf_contatos_ativ.h"

using namespace morven;
class ContactsRegistersTest : public morven::test::RegistersTest {};

namespace {

TEST_F(ContactsRegistersTest, DistrictDuplicateNamesAreRefusedButAnUnchangedSaveIsNot) {
    QPointer<TFBairro> r = show(new TFBairro(tab));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Bairro"));
    EXPECT_EQ(r->form()->nameBox()->maxLength(), 30);

    addName(r, QStringLiteral("centro"));  // a new district is compared with all of them
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Bairro já cadastrada!"));
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Insert);
    EXPECT_TRUE(button(r, "ToolButton8")->isEnabled());
    EXPECT_FALSE(button(r, "ToolButton6")->isEnabled());
    button(r, "ToolButton7")->click();
    EXPECT_EQ(count("Select count(*) From Bairro"), 2);

    // An existing district saved unchanged leaves its own code out of the check.
    tab.TbBairro->first();
    tab.TbBairro->edit();
    dialogs.clear();
    button(r, "ToolButton8")->click();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Browse);

    addName(r, QStringLiteral("Vila Nova"));
    EXPECT_EQ(count("Select count(*) From Bairro"), 3);
    r->close();
}

TEST_F(ContactsRegistersTest, ActivityTypeSavedUnchangedIsRefused) {
    auto* r = new TFContatosAtiv(tab);
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->show();
    tab.TbContatosAtiv->first();
    tab.TbContatosAtiv->edit();
    r->findChild<QToolButton*>(QStringLiteral("ToolButton8"))->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Atividade já cadastrada!"));
    EXPECT_TRUE(tab.TbContatosAtiv->isEditing());
    r->reject();
    EXPECT_FALSE(tab.TbContatosAtiv->isEditing());
}

TEST_F(ContactsRegistersTest, CityDuplicates) {
    QPointer<TFCidade> city = show(new TFCidade(tab));
    addName(city, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Cidade já cadastrada!"));
    city->close();
    EXPECT_EQ(count("Select count(*) From Cidade"), 1);
}

TEST_F(ContactsRegistersTest, CityKeepsStateAndItsAbbreviation) {
    QPointer<TFCidade> city = show(new TFCidade(tab));
    button(city, "ToolButton6")->click();
    QTest::keyClicks(city->form()->nameBox(), "Sorocaba");
    auto* states = city->findChild<DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    ASSERT_TRUE(states);
    tab.TbCidade->field(QStringLiteral("CdEstado")).setAsInteger(25);
    button(city, "ToolButton8")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("Select UF From Cidade Where Nome = 'Sorocaba'")).toText(),
              QStringLiteral("SP"));
    EXPECT_EQ(tab.TbCidade->field(QStringLiteral("Nome_Estado")).asString(),
              QStringLiteral("São Paulo"));
    city->close();
}

TEST_F(ContactsRegistersTest, EnterMovesOnInTheCityScreenButNotInTheDistrictScreen) {
    QPointer<TFBairro> district = show(new TFBairro(tab));
    DBEdit* name = district->form()->nameBox();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
    district->close();

    QPointer<TFCidade> city = show(new TFCidade(tab));
    city->activateWindow();
    city->form()->nameBox()->setFocus();
    QTest::keyClick(city->form()->nameBox(), Qt::Key_Return);
    EXPECT_FALSE(city->form()->nameBox()->hasFocus());
    city->close();
}

TEST_F(ContactsRegistersTest, EscWhileInsertingClosesAndDropsTheNewRow) {
    expectEscDropsNewRow(new TFBairro(tab), tab.TbBairro);
    expectEscDropsNewRow(new TFCidade(tab), tab.TbCidade);
}

}  // namespace
