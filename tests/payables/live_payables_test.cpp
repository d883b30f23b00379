// The open screens show at once what another screen of the program stores:
// the installments entered, an installment settled (in the cash book), an
// account added to the chart. The screens of the other areas are opened by
// class name, as the program's screens open each other.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "area_screens.h"
#include "child_screen.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_navigator.h"
#include "payables_fixture.h"
#include "query.h"
#include "screen_registry.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class LivePayablesTest : public morven::test::PayablesTest {
  protected:
    LivePayablesTest() { registerAreaScreens(registry, tab); }
    ~LivePayablesTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChildScreen* open(const char* name) {
        ChildScreen* s = registry.open(QString::fromLatin1(name));
        EXPECT_TRUE(s) << name;
        if (s) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        }
        return s;
    }
    template <class T = Dataset>
    static T* dataset(QWidget* screen, const char* name) {
        return child<T>(screen, name);
    }
    static QString text(QWidget* screen, const char* name) {
        QWidget* w = child<QWidget>(screen, name);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    static void press(QWidget* screen, const char* button) {
        child<QAbstractButton>(screen, button)->click();
    }

    ScreenRegistry registry;
};

TEST_F(LivePayablesTest, InstallmentsEnteredShowAtOnceInTheSettlementAndTheAgenda) {
    addBill(QStringLiteral("OLD"), papel, 1, QDate(2024, 5, 2), 30);
    ChildScreen* settlement = open("TFPagtoBaixa");
    ChildScreen* agenda = open("TFPgtoPesq");
    retype(child<QWidget>(agenda, "DateEdit1"), QStringLiteral("01052024"));
    retype(child<QWidget>(agenda, "DateEdit2"), QStringLiteral("31072024"));
    press(agenda, "ToolButton1");
    ASSERT_EQ(dataset(agenda, "QryPgto")->recordCount(), 1);

    ChildScreen* entry = open("TFPagtoParcelas");
    retype(child<QWidget>(entry, "RxSpin"), QStringLiteral("3"));
    retype(child<QWidget>(entry, "EditDoc"), QStringLiteral("NF9"));
    pick(entry, "LookupFornecedor", "Ele");
    pick(entry, "LookupConta1", "Desp");
    pick(entry, "LookupConta2", "Ener");
    pick(entry, "LookupFormaPgto", "Bol");
    retype(child<QWidget>(entry, "DateEdit2"), QStringLiteral("10052024"));
    retype(child<QWidget>(entry, "RxCalcEdit1"), QStringLiteral("100"));
    press(entry, "Button1");
    ASSERT_EQ(dialogs.lastText(), u8("3 Parcelas lançadas com sucesso!"));

    EXPECT_EQ(dataset(settlement, "TbPgto")->recordCount(), 4);
    EXPECT_EQ(text(settlement, "Panel1"), QStringLiteral("4"));
    EXPECT_EQ(text(settlement, "EditTotalPagar"), QStringLiteral("330,00"));
    EXPECT_EQ(dataset(agenda, "QryPgto")->recordCount(), 4);
    EXPECT_EQ(text(agenda, "DBEditTotal"), QStringLiteral("330,00"));

    // One deleted in the agenda (the first due): its total and the settlement follow.
    auto* grid = child<QWidget>(agenda, "DBGridPgto");
    grid->setFocus();
    dialogs.answer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dataset(agenda, "QryPgto")->recordCount(), 3);
    EXPECT_EQ(text(agenda, "DBEditTotal"), QStringLiteral("300,00"));
    EXPECT_EQ(dataset(settlement, "TbPgto")->recordCount(), 3);
    EXPECT_EQ(text(settlement, "Panel1"), QStringLiteral("3"));
    EXPECT_EQ(text(settlement, "EditTotalPagar"), QStringLiteral("300,00"));
    EXPECT_EQ(dialogs.asked().size(), 2u) << dialogs.lastText().toStdString();
}

TEST_F(LivePayablesTest, AnInstallmentSettledShowsInTheOpenCashBookAndLeavesTheOtherLists) {
    addBill(QStringLiteral("LUZ"), eletro, 1, Dates::today().addDays(3), 200);
    ChildScreen* book = open("TFCaixa");
    ChildScreen* changes = open("TFPagtoAlterar");
    ChildScreen* settlement = open("TFPagtoBaixa");
    ASSERT_EQ(dataset(book, "QryCaixa")->recordCount(), 0);
    ASSERT_EQ(dataset(changes, "TbPagtos")->recordCount(), 1);

    retype(child<QWidget>(settlement, "DBDateEdit4"),
           Dates::today().toString(QStringLiteral("ddMMyyyy")));
    retype(child<QWidget>(settlement, "EditJuros"), QStringLiteral("5,50"));
    press(settlement, "ButSalvar");
    ASSERT_EQ(dataset(settlement, "TbPgto")->recordCount(), 0);

    // The debit is an open row of the cash book, in its totals.
    Dataset* rows = dataset(book, "QryCaixa");
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->field(QStringLiteral("Historico")).asString(), QStringLiteral("Eletro Sul"));
    EXPECT_EQ(text(book, "Panel1"), QStringLiteral("1"));
    EXPECT_EQ(text(book, "DBEdit7"), QStringLiteral("205,50"));
    EXPECT_EQ(text(book, "CurrencyEdit1"), QStringLiteral("-205,50"));
    // The open installments of the change screen no longer hold it.
    EXPECT_EQ(dataset(changes, "TbPagtos")->recordCount(), 0);
    EXPECT_EQ(text(changes, "Panel1"), QStringLiteral("0"));
    EXPECT_EQ(text(settlement, "EditTotalPagar"), QStringLiteral("0,00"));
}

TEST_F(LivePayablesTest, AnAccountAddedInTheChartShowsInTheOtherScreensAccountLists) {
    const char* const screens[][2] = {{"TFCaixa", "DBLookupConta1"},
                                      {"TFPagtoParcelas", "LookupConta1"},
                                      {"TFPagtoPesConta", "LookupConta1"},
                                      {"TFPagtoAlterar", "LookupConta1"}};
    for (const auto& [name, box] : screens) open(name);
    ChildScreen* chart = open("TFContas");
    auto* navigator = child<DBNavigator>(chart, "DBNavigator1");
    navigator->click(DBNavigator::Insert);
    QTest::keyClicks(child<DBEdit>(chart, "DBEdit1"), "Impostos");
    navigator->click(DBNavigator::Post);
    ASSERT_EQ(count("Select count(*) From Conta1 Where Nome = 'Impostos'"), 1);

    // Without closing the chart.
    for (const auto& [name, box] : screens)
        EXPECT_GE(child<QComboBox>(registry.instance(QString::fromLatin1(name)), box)
                      ->findText(QStringLiteral("Impostos")),
                  0)
            << name;
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

}  // namespace
