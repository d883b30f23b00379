#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "payables_fixture.h"
#include "radio_group.h"
#include "table.h"
#include "tf_pagto_parcelas.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class PagtoParcelasTest : public morven::test::PayablesTest {
  protected:
    void SetUp() override {
        screen = show(new TFPagtoParcelas(tab, nullptr));
        spin = child<QSpinBox>(screen, "RxSpin");
        doc = child<QLineEdit>(screen, "EditDoc");
        value = child<CurrencyEdit>(screen, "RxCalcEdit1");
        first = child<DBDateEdit>(screen, "DateEdit2");
        lancar = child<QPushButton>(screen, "Button1");
    }
    void TearDown() override { delete screen.data(); }

    void pick(const char* box, const char* prefix) { PayablesTest::pick(screen, box, prefix); }

    // Everything a bill needs but the value and the dates.
    void fillBill(const char* number) {
        retype(doc, QString::fromLatin1(number));
        pick("LookupFornecedor", "Ele");
        pick("LookupConta1", "Desp");
        pick("LookupConta2", "Ener");
        pick("LookupFormaPgto", "Bol");
    }

    QPointer<TFPagtoParcelas> screen;
    QSpinBox* spin = nullptr;
    QLineEdit* doc = nullptr;
    CurrencyEdit* value = nullptr;
    DBDateEdit* first = nullptr;
    QPushButton* lancar = nullptr;
};

TEST_F(PagtoParcelasTest, MonthlyBillFromTheLastDayOfJanuary) {
    EXPECT_EQ(screen->windowTitle(), u8("Laçamento de Contas a Vencer"));
    EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit1")->date(), Dates::today());
    retype(spin, QStringLiteral("3"));
    fillBill("nf77");
    EXPECT_EQ(doc->text(), QStringLiteral("NF77"));
    retype(first, QStringLiteral("31012024"));
    retype(value, QStringLiteral("100"));
    spin->setFocus();
    EXPECT_EQ(child<CurrencyEdit>(screen, "CurrencyEdit2")->value(), 300);
    EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit3")->date(), QDate(2024, 3, 31));
    EXPECT_TRUE(child<RadioGroup>(screen, "RadioGroup1")->isEnabled());

    lancar->click();
    EXPECT_EQ(dialogs.lastText(), u8("3 Parcelas lançadas com sucesso!"));
    EXPECT_EQ(count("Select count(*) From Pagtos Where Doc = 'NF77' And Valor = 100"), 3);
    EXPECT_EQ(count("Select count(*) From Pagtos Where Parcela = '2/3' And "
                    "DataVcto = '2024-02-29 00:00:00'"),
              1);
    EXPECT_EQ(count("Select count(*) From Pagtos Where Parcela = '3/3' And "
                    "DataVcto = '2024-03-29 00:00:00'"),
              1);
    // The entry is reset for the next bill.
    EXPECT_TRUE(doc->text().isEmpty());
    EXPECT_EQ(first->date(), QDate(2024, 1, 31));
    EXPECT_EQ(value->value(), 0);
    EXPECT_TRUE(child<DBLookupComboBox>(screen, "LookupFornecedor")->keyValue().isNull());
    EXPECT_TRUE(child<DBLookupComboBox>(screen, "LookupConta1")->keyValue().isNull());
    EXPECT_EQ(child<DBLookupComboBox>(screen, "LookupFormaPgto")->keyValue().toInteger(), boleto);
    EXPECT_EQ(spin->value(), 3);
    EXPECT_TRUE(spin->hasFocus());
    EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->TbPagto->recordCount(), 3);
}

TEST_F(PagtoParcelasTest, SingleInstallmentIgnoresThePeriod) {
    EXPECT_FALSE(child<RadioGroup>(screen, "RadioGroup1")->isEnabled());
    fillBill("A1");
    retype(first, QStringLiteral("15052024"));
    retype(value, QStringLiteral("-12,5"));
    spin->setFocus();
    EXPECT_EQ(child<DBDateEdit>(screen, "DateEdit3")->date(), QDate(2024, 5, 15));
    lancar->click();
    EXPECT_EQ(count("Select count(*) From Pagtos Where Parcela = '1/1' And Valor = -12.5 And "
                    "DataVcto = '2024-05-15 00:00:00'"),
              1);
}

TEST_F(PagtoParcelasTest, RefusalsKeepTheTypingAndFocusTheBox) {
    lancar->click();
    EXPECT_EQ(dialogs.lastText(), u8("Entre com o número do Documento!"));
    EXPECT_TRUE(doc->hasFocus());
    add("Conta1", {{"Nome", Value::text(QStringLiteral("Investimentos"))}});
    screen->TbConta1->refresh();
    fillBill("B2");
    // Another first level empties the second.
    auto* conta1 = child<DBLookupComboBox>(screen, "LookupConta1");
    QTest::keyClick(conta1, Qt::Key_Down);
    QTest::keyClick(conta1, Qt::Key_Up);
    EXPECT_EQ(conta1->keyValue().toInteger(), despesas);
    lancar->click();
    EXPECT_EQ(dialogs.lastText(), u8("Entre com a Conta!"));
    EXPECT_TRUE(child<DBLookupComboBox>(screen, "LookupConta2")->hasFocus());
    pick("LookupConta2", "Ener");
    lancar->click();
    EXPECT_EQ(dialogs.lastText(), u8("Entre com o Valor!"));
    EXPECT_TRUE(value->hasFocus());
    EXPECT_EQ(doc->text(), QStringLiteral("B2"));
    EXPECT_EQ(count("Select count(*) From Pagtos"), 0);
}

TEST_F(PagtoParcelasTest, CtrlDeleteRemovesAfterConfirmation) {
    addBill(QStringLiteral("X"), eletro, 2, QDate(2024, 1, 10), 10);
    delete screen;
    screen = show(new TFPagtoParcelas(tab, nullptr));
    auto* grid = child<DBGrid>(screen, "DBGrid1");
    grid->setFocus();
    dialogs.answer(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("Select count(*) From Pagtos"), 2);
    dialogs.answer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("Select count(*) From Pagtos"), 1);
    EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("1"));
}

}  // namespace
