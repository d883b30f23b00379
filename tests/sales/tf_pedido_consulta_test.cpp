#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>

#include "background_area.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "menu_harness.h"
#include "query.h"
#include "sales_queries_fixture.h"
#include "tf_itens_vendidos.h"
#include "tf_menu.h"
#include "tf_pedido_consulta.h"
#include "tf_resumo_vendas.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

using OrderQueryTest = SalesQueriesTest;

// Chooses a month in the "Periodo" drop-down as the user does.
void chooseMonth(QWidget* screen, const QString& month) {
    chooseByKeys(child<QComboBox>(screen, "ComboBox1"), month);
}

// Types the period into its date boxes.
void typePeriod(QWidget* screen, const QDate& first, const QDate& last) {
    typeDate(child(screen, "DateEdit1"), first);
    typeDate(child(screen, "DateEdit2"), last);
}

TEST_F(OrderQueryTest, MonthChoiceTakesEachBoxYearAndEndsFebruaryOnThe28th) {
    struct Case {
        const char* month;
        int startYear, endYear;
        QDate first, last;
    } cases[] = {
        {"Dezembro", 2024, 2024, {2024, 12, 1}, {2024, 12, 31}},
        {"Fevereiro", 2024, 2024, {2024, 2, 1}, {2024, 2, 28}},  // a leap year
        {"Março", 2023, 2024, {2023, 3, 1}, {2024, 3, 31}},
        {"Novembro", 2024, 2024, {2024, 11, 1}, {2024, 11, 30}},
    };
    for (const char* screenClass : {"TFPedidoConsulta", "TFResumoVendas"}) {
        QWidget* s = registry.open(QString::fromLatin1(screenClass));
        ASSERT_TRUE(s);
        auto* start = child<DBDateEdit>(s, "DateEdit1");
        auto* end = child<DBDateEdit>(s, "DateEdit2");
        EXPECT_EQ(child<QComboBox>(s, "ComboBox1")->currentIndex(), -1);
        for (const Case& c : cases) {
            typeDate(start, QDate(c.startYear, 6, 15));
            typeDate(end, QDate(c.endYear, 6, 15));
            chooseMonth(s, u8(c.month));
            EXPECT_EQ(start->date(), c.first) << screenClass << " " << c.month;
            EXPECT_EQ(end->date(), c.last) << screenClass << " " << c.month;
        }
    }
}

TEST_F(OrderQueryTest, ListsReceivedSalesOfThePeriodAndTotalsEveryOrderDatedInIt) {
    const int late = addOrder(State::Received, at(2024, 3, 31, 17, 30), 1, 1,
                              {{screws, 3, "5,00"}, {hammer, 1, "35,00"}});
    const int early = addOrder(State::Received, at(2024, 3, 1, 8, 0), 3, 2, {{tape, 2, "4,00"}});
    addOrder(State::Concluded, at(2024, 3, 10), 1, 1, {{tape, 1, "100,00"}});  // not received
    addOrder(State::Open, at(2024, 3, 12), 1, 1, {{tape, 1, "1000,00"}});      // a quote
    addOrder(State::Received, at(2024, 4, 1, 0, 0), 1, 1, {{tape, 1, "7,00"}});
    addOrder(State::Received, at(2024, 2, 29, 23, 59), 1, 1, {{tape, 1, "9,00"}});

    auto* s = openScreen<TFPedidoConsulta>("TFPedidoConsulta");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Pedido Consulta"));
    EXPECT_EQ(child<DBDateEdit>(s, "DateEdit1")->date(), Dates::today().addDays(-30));
    EXPECT_EQ(child<DBDateEdit>(s, "DateEdit2")->date(), Dates::today());
    EXPECT_EQ(child<DBGrid>(s, "DBGrid1")->model()->rowCount(), 0);

    chooseMonth(s, QStringLiteral("Março"));
    typePeriod(s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    child<QPushButton>(s, "Button1")->click();

    // 8,00 + 50,00 received, 100,00 concluded, 1000,00 open.
    EXPECT_EQ(child<DBEdit>(s, "DBEdit1")->text(), QStringLiteral("1.158,00"));
    auto* orders = child<DBGrid>(s, "DBGrid1");
    ASSERT_EQ(orders->model()->rowCount(), 2);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), early);
    EXPECT_EQ(orders->model()->index(0, 0).data().toString(),
              QStringLiteral("%1").arg(early, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(orders->model()->index(0, 2).data().toString(), QStringLiteral("Ana Paula Ribeiro"));
    EXPECT_EQ(s->TbPedidoItens->recordCount(), 1);

    clickRow(orders, 1);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), late);
    auto* items = child<DBGrid>(s, "DBGrid2");
    ASSERT_EQ(items->model()->rowCount(), 2);
    EXPECT_EQ(items->model()->index(0, 1).data().toString(), QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(items->model()->index(1, 5).data().toString(), QStringLiteral("35,00"));
}

TEST_F(OrderQueryTest, PeriodWithoutSalesShowsEmptyListAndEmptyTotal) {
    addOrder(State::Received, at(2024, 3, 5), 1, 1, {{tape, 1, "7,00"}});
    auto* s = openScreen<TFPedidoConsulta>("TFPedidoConsulta");
    typePeriod(s, QDate(2024, 5, 1), QDate(2024, 5, 31));
    child<QPushButton>(s, "Button1")->click();
    EXPECT_EQ(child<DBGrid>(s, "DBGrid1")->model()->rowCount(), 0);
    EXPECT_EQ(child<DBGrid>(s, "DBGrid2")->model()->rowCount(), 0);
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit1")->text().isEmpty());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(OrderQueryTest, QuoteOfTheChosenOrderShowsTheSellersFullName) {
    setCompany(u8("Ferragens Morven"), u8("Rua Direita, 10"));
    addOrder(State::Received, at(2024, 3, 5), 1, 1, {{hammer, 2, "35,00"}});
    auto* s = openScreen<TFPedidoConsulta>("TFPedidoConsulta");

    // Before any query: a report without items or customer values.
    QString empty;
    dialogs.onPreview = [&](PageSource& pages) { empty = pdfText(renderPdf(pages, "none.pdf")); };
    child<QPushButton>(s, "Button2")->click();
    EXPECT_TRUE(empty.contains(u8("Orçamento")));
    EXPECT_FALSE(empty.contains(QStringLiteral("Maria")));

    typePeriod(s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    child<QPushButton>(s, "Button1")->click();
    QString text;
    dialogs.onPreview = [&](PageSource& pages) { text = pdfText(renderPdf(pages, "quote.pdf")); };
    child<QPushButton>(s, "Button2")->click();
    EXPECT_TRUE(text.contains(u8("José Carlos Pereira"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Maria Aparecida Souza")));
    EXPECT_TRUE(text.contains(QStringLiteral("Martelo de unha")));
    EXPECT_TRUE(text.contains(QStringLiteral("70,00")));
}

TEST_F(OrderQueryTest, MenuItemsOpenTheSalesQueries) {
    test::MenuHarness harness(tab, {registerSalesScreens});
    ASSERT_TRUE(harness.exposed());
    for (const char* name : {"PedidosConsultas1", "ItensVendidos1", "ResumoVendas1"}) {
        QAction* item = harness.menu().action(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
    QList<QMdiSubWindow*> windows = harness.menu().area()->subWindowList();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_TRUE(qobject_cast<TFPedidoConsulta*>(windows[0]->widget()));
    EXPECT_TRUE(qobject_cast<TFItensVendidos*>(windows[1]->widget()));
    EXPECT_TRUE(qobject_cast<TFResumoVendas*>(windows[2]->widget()));
}

}  // namespace
