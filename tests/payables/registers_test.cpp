#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "db_navigator.h"
#include "register_fixture.h"
#include "tf_pagto_cedente.h"

using namespace morven;
class PayablesRegistersTest : public morven::test::RegistersTest {};

namespace {

TEST_F(PayablesRegistersTest, NewCreditorThroughTheNavigator) {
    QPointer<TFPagtoCedente> r = show(new TFPagtoCedente(tab));
    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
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

    // The other screens hear of the creditor as it is saved.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<ChangeSet>().tables(), QStringList{QStringLiteral("Cedente")});
    r->close();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PayablesRegistersTest, EscWhileInsertingClosesAndDropsTheNewRow) {
    expectEscDropsNewRow(new TFPagtoCedente(tab), tab.TbCedente);
}

}  // namespace
