#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "payables_fixture.h"
#include "payment_selection.h"
#include "query.h"
#include "radio_group.h"
#include "report.h"
#include "spin_edit.h"
#include "tf_pagto_pes_conta.h"
#include "tf_pagto_pesq_fornec.h"
#include "tf_pgto_pesq.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

TEST(PaymentSelection, MonthRangesAndLine) {
    EXPECT_EQ(monthRange(2024, 2).second, QDate(2024, 2, 29));
    EXPECT_EQ(monthRange(2023, 2).second, QDate(2023, 2, 28));
    EXPECT_EQ(monthRange(2023, 0), std::make_pair(QDate(2023, 1, 1), QDate(2023, 12, 31)));
    EXPECT_EQ(monthRange(2023, 4), std::make_pair(QDate(2023, 4, 1), QDate(2023, 4, 30)));
    EXPECT_EQ(selectionLine(QStringLiteral("CdCedente"), 7, QDate(2024, 3, 1), QDate(2024, 3, 31),
                            PaymentState::Paid, true),
              QStringLiteral("Where CdCedente = 7 and DataVcto >= #03/01/2024# and "
                             "DataVcto <= #03/31/2024# and PgtoOk = True"));
    EXPECT_EQ(
        selectionLine(QString(), 0, QDate(2024, 3, 1), QDate(2024, 3, 9), PaymentState::All, false),
        QStringLiteral("Where DataVcto >= #3/1/2024# and DataVcto <= #3/9/2024#"));
}

class PaymentQueriesTest : public morven::test::PayablesTest {
  protected:
    void SetUp() override {
        // Three monthly installments from March 2024, the first paid in April.
        addBill(QStringLiteral("LUZ"), eletro, 3, QDate(2024, 3, 10), 200);
        addBill(QStringLiteral("CAD"), papel, 1, QDate(2024, 3, 20), 45.5);
        db->execute(
            QStringLiteral("Update Pagtos Set PgtoOk = 1, DataPgto = '2024-04-02 00:00:00' "
                           "Where Parcela = '1/3'"));
    }

    void chooseMonth(QWidget* screen, int year, int month) {
        retype(child<SpinEdit>(screen, "SpinEdit1"), QString::number(year));
        auto* combo = child<QComboBox>(screen, "ComboBox1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < month; ++i) QTest::keyClick(combo, Qt::Key_Down);
    }
    void chooseState(QWidget* screen, int index) {
        child<RadioGroup>(screen, "RadioGroup1")->item(index)->click();
    }
    static double total(Query* q) { return q->field(QStringLiteral("Total")).asFloat(); }
};

TEST_F(PaymentQueriesTest, GeneralQueryByMonthStateAndRange) {
    std::unique_ptr<TFPgtoPesq> screen(show(new TFPgtoPesq(tab)));
    EXPECT_EQ(child<SpinEdit>(screen.get(), "SpinEdit1")->value(), Dates::today().year());
    // Nothing listed before a run; a state before a month asks for the period.
    EXPECT_FALSE(screen->QryPgto->isActive());
    chooseState(screen.get(), 1);
    EXPECT_EQ(dialogs.lastText(), u8("Escolha o período!"));
    EXPECT_FALSE(screen->QryPgto->isActive());
    child<QToolButton>(screen.get(), "ToolButton2")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Não existe registro para impressão!"));

    // Paid, March: the installment due in March and paid in April.
    chooseMonth(screen.get(), 2024, 3);
    ASSERT_EQ(screen->QryPgto->recordCount(), 1);
    EXPECT_EQ(screen->QryPgto->field(QStringLiteral("Parcela")).asString(), QStringLiteral("1/3"));
    chooseState(screen.get(), 0);
    EXPECT_EQ(screen->QryPgto->recordCount(), 2);
    EXPECT_DOUBLE_EQ(total(screen->QryPgtoSum), 245.5);
    chooseState(screen.get(), 2);
    EXPECT_EQ(screen->QryPgto->recordCount(), 1);
    EXPECT_DOUBLE_EQ(total(screen->QryPgtoSum), 45.5);

    // A range run, then a state choice runs the month again and empties the dates.
    auto* from = child<DBDateEdit>(screen.get(), "DateEdit1");
    auto* to = child<DBDateEdit>(screen.get(), "DateEdit2");
    retype(from, QStringLiteral("01032024"));
    child<QToolButton>(screen.get(), "ToolButton1")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Qual a data final de consulta?"));
    EXPECT_TRUE(to->hasFocus());
    retype(to, QStringLiteral("30042024"));
    chooseState(screen.get(), 0);
    EXPECT_TRUE(from->isEmpty());
    retype(from, QStringLiteral("01032024"));
    retype(to, QStringLiteral("30042024"));
    child<QToolButton>(screen.get(), "ToolButton1")->click();
    EXPECT_EQ(screen->QryPgto->recordCount(), 3);
    // The grand total is the sum of the listed amounts.
    double sum = 0;
    for (screen->QryPgto->first(); !screen->QryPgto->eof(); screen->QryPgto->next())
        sum += screen->QryPgto->field(QStringLiteral("Total")).asFloat();
    EXPECT_DOUBLE_EQ(total(screen->QryPgtoSum), sum);

    // Printing previews the payables printout of the list.
    int lines = -1;
    dialogs.onPreview = [&](PageSource& pages) {
        auto& report = dynamic_cast<Report&>(pages);
        report.prepare();
        lines = report.detailCount();
        EXPECT_EQ(report.title(), u8("Visualização Contas à Pagar"));
    };
    child<QToolButton>(screen.get(), "ToolButton2")->click();
    EXPECT_EQ(lines, 3);
}

TEST_F(PaymentQueriesTest, SupplierQueryListsThePickedCreditor) {
    std::unique_ptr<TFPagtoPesqFornec> screen(show(new TFPagtoPesqFornec(tab)));
    retype(child<SpinEdit>(screen.get(), "SpinEdit1"), QStringLiteral("2024"));
    child<QPushButton>(screen.get(), "Button1")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Escolha o período!"));
    chooseMonth(screen.get(), 2024, 0);
    EXPECT_EQ(dialogs.lastText(), u8("Escolha o Cedente!"));
    auto* creditor = child<DBLookupComboBox>(screen.get(), "DBLookupCedente");
    creditor->setFocus();
    QTest::keyClick(creditor, Qt::Key_Home);  // Eletro Sul, first by name
    child<QPushButton>(screen.get(), "Button1")->click();
    EXPECT_EQ(screen->QryPgto->recordCount(), 3);
    EXPECT_DOUBLE_EQ(total(screen->QryPgtoSum), 600);
}

TEST_F(PaymentQueriesTest, AccountQueryByLevel) {
    std::unique_ptr<TFPagtoPesConta> screen(show(new TFPagtoPesConta(tab)));
    retype(child<DBDateEdit>(screen.get(), "Date1"), QStringLiteral("01012024"));
    retype(child<DBDateEdit>(screen.get(), "Date2"), QStringLiteral("31122024"));
    // No second-level account shown: nothing happens.
    child<QPushButton>(screen.get(), "Button2")->click();
    EXPECT_FALSE(screen->QryPagtos->isActive());
    for (const char* name : {"LookupConta1", "LookupConta2"}) {
        auto* box = child<DBLookupComboBox>(screen.get(), name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
    }
    child<QPushButton>(screen.get(), "Button2")->click();
    EXPECT_EQ(screen->QryPagtos->recordCount(), 4);
    EXPECT_EQ(child<QLabel>(screen.get(), "Panel1")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLabel>(screen.get(), "StatusPanel2")->text(),
              u8("Consulta de Todas Contas entre 01/01/2024  à  31/12/2024"));
    chooseState(screen.get(), 0);
    EXPECT_FALSE(screen->QryPagtos->isActive());
    child<QPushButton>(screen.get(), "Button1")->click();
    EXPECT_EQ(screen->QryPagtos->recordCount(), 3);
    EXPECT_DOUBLE_EQ(total(screen->QryTotal), 445.5);
}

}  // namespace
