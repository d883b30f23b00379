#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "query.h"
#include "sales_queries_fixture.h"
#include "tf_resumo_vendas.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

class SalesSummaryTest : public SalesQueriesTest {
  protected:
    TFResumoVendas* openNovember() {
        auto* s = openScreen<TFResumoVendas>("TFResumoVendas");
        typePeriod(s, QDate(2024, 11, 1), QDate(2024, 11, 30));
        return s;
    }
    static void typePeriod(QWidget* s, const QDate& first, const QDate& last) {
        typeDate(child(s, "DateEdit1"), first);
        typeDate(child(s, "DateEdit2"), last);
    }
    void consult(QWidget* s) { child<QPushButton>(s, "Button1")->click(); }
    static QString box(QWidget* s, const char* name) { return child<QLineEdit>(s, name)->text(); }
    static int rows(QWidget* s, const char* grid) {
        return child<DBGrid>(s, grid)->model()->rowCount();
    }
};

TEST_F(SalesSummaryTest, PeriodCountsTheLastDayWithItsTimesAndNotTheNextDay) {
    addOrder(State::Received, at(2024, 11, 1, 8, 0), 1, 1, {{screws, 10, "5,00", "30,00"}}, "5,00");
    addOrder(State::Concluded, at(2024, 11, 30, 18, 0), 3, 2, {{hammer, 1, "35,00", "15,00"}});
    addOrder(State::Open, at(2024, 11, 20), 3, 1, {{hammer, 2, "35,00"}});  // a quote
    addOrder(State::Received, at(2024, 12, 1, 0, 0), 1, 1, {{tape, 100, "4,00", "250,00"}}, "9,00");
    auto* s = openNovember();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Resumo Vendas"));
    consult(s);
    EXPECT_EQ(rows(s, "DBGrid7"), 3);  // every state
    EXPECT_EQ(rows(s, "DBGrid1"), 2);  // concluded items only
    EXPECT_EQ(box(s, "DBEdit1"), QStringLiteral("150,00"));
    EXPECT_EQ(box(s, "DBEdit2"), QStringLiteral("5,00"));
    EXPECT_EQ(box(s, "DBEdit3"), QStringLiteral("85,00"));
    EXPECT_EQ(box(s, "DBEdit4"), QStringLiteral("45,00"));
    EXPECT_EQ(box(s, "CurrencyEdit1"), QStringLiteral("40,00"));
}

TEST_F(SalesSummaryTest, SumsShowHowMuchWasSoldBelowTheMinimumUnlessTheSettingIsOff) {
    addOrder(State::Received, at(2024, 11, 1), 1, 1,
             {{screws, 10, "5,00", "0", "6,00"}, {tape, 2, "4,00", "0", "4,00"}});  // at it
    addOrder(State::Concluded, at(2024, 11, 30, 18, 0), 3, 2,
             {{hammer, 1, "35,00", "0", "40,00"}, {tape, 1, "4,00", "0", "4,50"}});
    addOrder(State::Open, at(2024, 11, 20), 3, 1, {{hammer, 1, "35,00", "0", "50,00"}});
    addOrder(State::Received, at(2024, 12, 1), 1, 1, {{screws, 1, "5,00", "0", "9,00"}});
    auto* s = openNovember();
    consult(s);
    auto* below = child<QLabel>(s, "LabelAbaixoMinimo");
    EXPECT_TRUE(below->isVisible());
    EXPECT_EQ(below->text(), QStringLiteral("R$ 15,50 em 3 itens"));

    registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db.settings().setValue(QStringLiteral("Vendas/AvisoPrecoMinimo"), false);
    s = openNovember();
    consult(s);
    EXPECT_FALSE(child<QLabel>(s, "LabelAbaixoMinimo")->isVisible());
    EXPECT_EQ(box(s, "DBEdit3"), QStringLiteral("97,00"));
}

TEST_F(SalesSummaryTest, NetValueIsProfitLessDiscountWithItsSign) {
    struct Case {
        const char* discount;
        const char* profit;
        const char* net;
    } cases[] = {
        {"10,00", "25,00", "15,00"}, {"40,00", "25,00", "-15,00"}, {"25,00", "25,00", "0,00"}};
    auto* s = openNovember();
    for (const Case& c : cases) {
        db->execute(QStringLiteral("Delete From Pedido"));
        db->execute(QStringLiteral("Delete From PedidoItens"));
        addOrder(State::Received, at(2024, 11, 10), 1, 1, {{hammer, 2, "35,00", c.profit}},
                 c.discount);
        consult(s);
        EXPECT_EQ(box(s, "CurrencyEdit1"), QString::fromLatin1(c.net)) << c.discount;
    }
    // An empty period: every sum empty, the net value 0.
    typePeriod(s, QDate(2025, 1, 1), QDate(2025, 1, 31));
    consult(s);
    EXPECT_EQ(box(s, "DBEdit4"), QString());
    EXPECT_EQ(box(s, "CurrencyEdit1"), QStringLiteral("0,00"));
}

TEST_F(SalesSummaryTest, VerItensShowsTheChosenOrderOnlyAndLeavesTheSums) {
    const int first = addOrder(State::Received, at(2024, 11, 5), 1, 1,
                               {{screws, 10, "5,00", "30,00"}, {tape, 1, "4,00", "2,50"}});
    addOrder(State::Received, at(2024, 11, 6), 3, 1, {{hammer, 1, "35,00", "15,00"}});
    auto* s = openNovember();
    child<QPushButton>(s, "Button2")->click();  // nothing listed yet: nothing happens
    EXPECT_FALSE(s->TbPedidoItens->isActive());
    EXPECT_TRUE(dialogs.asked().empty());

    consult(s);
    EXPECT_EQ(rows(s, "DBGrid1"), 3);
    clickRowWhere(child<DBGrid>(s, "DBGrid7"), *s->QryPedido, "Cod", Value::integer(first));
    child<QPushButton>(s, "Button2")->click();
    EXPECT_EQ(rows(s, "DBGrid1"), 2);
    EXPECT_EQ(child<DBGrid>(s, "DBGrid1")->model()->index(0, 5).data().toString(),
              QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(box(s, "DBEdit4"), QStringLiteral("47,50"));
}

TEST_F(SalesSummaryTest, HiddenLucrosRecomputesTheListedProfitsAtTheCurrentCost) {
    addOrder(State::Received, at(2024, 11, 5), 1, 1, {{screws, 10, "5,00", "30,00"}});
    addOrder(State::Received, at(2024, 11, 6), 3, 1, {{hammer, 1, "35,00", "15,00"}});
    addOrder(State::Received, at(2024, 12, 6), 3, 1, {{hammer, 1, "35,00", "15,00"}});
    auto* s = openNovember();
    auto* lucros = child<QPushButton>(s, "Button3");
    EXPECT_FALSE(lucros->isVisible());
    QTest::keyClick(child<QWidget>(s, "DateEdit1"), Qt::Key_F12);
    ASSERT_TRUE(lucros->isVisible());

    // Nothing listed: nothing happens.
    const auto commits = tab.connection().commitCount();
    lucros->click();
    EXPECT_EQ(tab.connection().commitCount(), commits);

    db->execute(QStringLiteral("Update Produtos Set VrUltCp = 250000 Where Cod = 202"));
    db->execute(QStringLiteral("Update Produtos Set VrUltCp = 35000 Where Cod = 101"));
    consult(s);
    EXPECT_EQ(box(s, "DBEdit4"), QStringLiteral("45,00"));
    lucros->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(tab.connection().commitCount(), commits + 1);
    // The grid and the sums show the new profits at once.
    EXPECT_EQ(child<DBGrid>(s, "DBGrid1")->model()->index(1, 8).data().toString(),
              QStringLiteral("10,00"));
    EXPECT_EQ(box(s, "DBEdit4"), QStringLiteral("25,00"));
    EXPECT_EQ(box(s, "CurrencyEdit1"), QStringLiteral("25,00"));
    consult(s);
    EXPECT_EQ(box(s, "DBEdit4"), QStringLiteral("25,00"));
    // The December item was not listed and keeps its profit.
    EXPECT_EQ(db->scalar(QStringLiteral("Select Sum(VrLuc) From PedidoItens")).toMoney().units(),
              (250000 + 150000));
}

TEST_F(SalesSummaryTest, GraficosTabChartsThePeriodOnlyOnceItIsShown) {
    addOrder(State::Received, at(2024, 11, 5), 1, 1, {{hammer, 2, "35,00"}});
    addOrder(State::Received, at(2023, 11, 20), 1, 1, {{tape, 1, "4,00"}});
    auto* s = openNovember();
    EXPECT_FALSE(s->findChild<QChartView*>(QStringLiteral("ChartMeses")));
    consult(s);  // on the summary tab: still nothing drawn
    EXPECT_FALSE(s->findChild<QChartView*>(QStringLiteral("ChartMeses")));

    auto* pages = child<QTabWidget>(s, "PageControl1");
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Gráficos"));
    clickTab(pages, 1);
    auto* months = child<QChartView>(s, "ChartMeses");
    ASSERT_TRUE(months && months->chart());
    auto monthSets = [&] {
        return qobject_cast<QBarSeries*>(months->chart()->series().value(0))->barSets();
    };
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(months->chart()->axes(Qt::Horizontal).value(0))
                  ->categories()
                  .last(),
              QStringLiteral("nov/24"));
    EXPECT_EQ(monthSets()[0]->at(11), 4.0);   // nov/23
    EXPECT_EQ(monthSets()[1]->at(11), 70.0);  // nov/24
    auto* receipts = child<QChartView>(s, "ChartRecebimentos")->chart();
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(receipts->axes(Qt::Vertical).value(0))->categories(),
              QStringList{QStringLiteral("Dinheiro · 100,0%<br>R$ 70,00")});

    // What another workstation stores meanwhile is drawn at the program's
    // next look; while the summary tab is shown, once the charts are shown
    // again.
    addOrder(State::Received, at(2024, 11, 6), 1, 1, {{hammer, 1, "35,00"}});
    tab.notices().checkNow();
    EXPECT_EQ(monthSets()[1]->at(11), 105.0);
    clickTab(pages, 0);
    addOrder(State::Received, at(2024, 11, 7), 1, 1, {{hammer, 1, "35,00"}});
    tab.notices().checkNow();
    clickTab(pages, 1);
    EXPECT_EQ(monthSets()[1]->at(11), 140.0);
    consult(s);
    EXPECT_EQ(monthSets()[1]->at(11), 140.0);

    // Another period is drawn when the tab is shown again.
    clickTab(pages, 0);
    typePeriod(s, QDate(2024, 12, 1), QDate(2024, 12, 31));
    clickTab(pages, 1);
    EXPECT_EQ(
        child<QChartView>(s, "ChartProdutos")->chart()->title(),
        QStringLiteral("Produtos mais vendidos<br>de 01/12/2024 a 31/12/2024: nenhuma venda"));
    EXPECT_EQ(monthSets()[1]->at(10), 140.0);
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();

    // An empty date box is named and nothing is drawn.
    clickTab(pages, 0);
    typeDate(child(s, "DateEdit2"), QDate());
    clickTab(pages, 1);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Data Final Inválida !"));
    EXPECT_EQ(monthSets()[1]->at(10), 140.0);
}

}  // namespace
