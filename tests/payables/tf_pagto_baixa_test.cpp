#include <QLabel>
#include <QLineEdit>

#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_navigator.h"
#include "payables_fixture.h"
#include "query.h"
#include "table.h"
#include "tf_pagto_baixa.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class PagtoBaixaTest : public morven::test::PayablesTest {
  protected:
    void SetUp() override {
        const QDate today = Dates::today();
        addBill(QStringLiteral("LUZ"), eletro, 1, today.addDays(5), 200);
        addBill(QStringLiteral("PAPEL"), papel, 1, today.addDays(20), 80);
        screen = show(new TFPagtoBaixa(tab, nullptr));
        pgto = child<DBDateEdit>(screen, "DBDateEdit4");
    }
    void TearDown() override { delete screen.data(); }

    double toPay() { return screen->QryTotal->field(QStringLiteral("Total")).asFloat(); }
    QString panel() { return child<QLabel>(screen, "Panel1")->text(); }
    void save() { child<QToolButton>(screen, "ButSalvar")->click(); }

    QPointer<TFPagtoBaixa> screen;
    DBDateEdit* pgto = nullptr;
};

TEST_F(PagtoBaixaTest, PaymentDebitsTheCashBookAndLeavesTheList) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Baixa de Contas a Pagar ( - )"));
    EXPECT_EQ(screen->TbPgto->field(QStringLiteral("Doc")).asString(), QStringLiteral("LUZ"));
    EXPECT_EQ(toPay(), 280);
    EXPECT_EQ(panel(), QStringLiteral("2"));
    EXPECT_FALSE(child<QToolButton>(screen, "ButSalvar")->isEnabled());

    retype(child<CurrencyEdit>(screen, "EditJuros"), QStringLiteral("5,50"));
    retype(child<CurrencyEdit>(screen, "EditDesconto"), QStringLiteral("10"));
    EXPECT_TRUE(child<QToolButton>(screen, "ButSalvar")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(screen, "ButNovo")->isEnabled());
    EXPECT_FALSE(child<DBNavigator>(screen, "DBNavigator1")->isEnabled());
    // Paying before the due date is only a notice.
    retype(pgto, Dates::today().toString(QStringLiteral("ddMMyyyy")));
    child<QLineEdit>(screen, "EditObs")->setFocus();
    EXPECT_EQ(dialogs.lastText(), u8("Data de vencimento > que data do pagamento !"));
    save();

    EXPECT_EQ(count("Select count(*) From Caixa Where Debito = 1955000 And CdTipo = 3 And "
                    "Historico = 'Eletro Sul' And Doc = 'LUZ'"),
              1);
    EXPECT_EQ(count("Select PgtoOk From Pagtos Where Doc = 'LUZ'"), 1);
    EXPECT_EQ(screen->TbPgto->recordCount(), 1);
    EXPECT_EQ(panel(), QStringLiteral("1"));
    EXPECT_EQ(toPay(), 80);
}

TEST_F(PagtoBaixaTest, RefusedSaveKeepsTheEditAndFocusesTheBox) {
    retype(pgto, Dates::today().addDays(1).toString(QStringLiteral("ddMMyyyy")));
    save();
    EXPECT_EQ(dialogs.lastText(), u8("A data não pode ser superior a de hoje!"));
    EXPECT_TRUE(pgto->hasFocus());
    EXPECT_TRUE(screen->TbPgto->isEditing());
    retype(pgto, Dates::today().toString(QStringLiteral("ddMMyyyy")));
    retype(child<CurrencyEdit>(screen, "EditValor"), QStringLiteral("0"));
    save();
    EXPECT_EQ(dialogs.lastText(), u8("O Valor deve ser  maior que zero!"));
    EXPECT_TRUE(child<CurrencyEdit>(screen, "EditValor")->hasFocus());
    EXPECT_EQ(count("Select count(*) From Caixa"), 0);
    EXPECT_EQ(count("Select count(*) From Pagtos Where PgtoOk = 1"), 0);
}

TEST_F(PagtoBaixaTest, ChangeWithoutPaymentDateStaysListed) {
    retype(child<CurrencyEdit>(screen, "EditValor"), QStringLiteral("210"));
    save();
    EXPECT_EQ(count("Select count(*) From Caixa"), 0);
    EXPECT_EQ(count("Select count(*) From Pagtos Where Valor = 210 And PgtoOk = 0"), 1);
    EXPECT_EQ(screen->TbPgto->recordCount(), 2);
    EXPECT_EQ(toPay(), 290);
}

}  // namespace
