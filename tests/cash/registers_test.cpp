#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "register_fixture.h"
#include "tf_forma_pagto.h"
#include "widget_input.h"

using namespace morven;
class CashRegistersTest : public morven::test::RegistersTest {};

namespace {

TEST_F(CashRegistersTest, PaymentMethodsOfTheChosenTypeWithoutAutoEdit) {
    db->execute(
        QStringLiteral("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (2, 'Dinheiro', 1)"));
    db->execute(
        QStringLiteral("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Cheque', 1)"));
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
    test::pick(types, QString::fromUtf8("Crédito"));
    EXPECT_EQ(r->TbFormaPagto->recordCount(), 1);

    auto* nav = r->findChild<DBNavigator*>(QStringLiteral("DBNavigator1"));
    EXPECT_EQ(nav->hint(DBNavigator::Edit), QStringLiteral("Edite"));
    nav->click(DBNavigator::Insert);
    EXPECT_EQ(r->TbFormaPagto->field(QStringLiteral("CdTipo")).asInteger(), 2);
    EXPECT_TRUE(r->TbFormaPagto->field(QStringLiteral("Ativo")).asBoolean());
    test::retype(edit(r, "EditFormaPagto"), QStringLiteral("Pix"));
    nav->click(DBNavigator::Post);
    r->close();
    // The shared payment methods were reopened and show the new method.
    EXPECT_TRUE(tab.TbFormaPagto->isActive());
    EXPECT_TRUE(
        tab.TbFormaPagto->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Pix"))));
}

}  // namespace
