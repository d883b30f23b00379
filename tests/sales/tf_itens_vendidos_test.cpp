#include <gtest/gtest.h>

#include <QLabel>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "query.h"
#include "sales_queries_fixture.h"
#include "tf_itens_vendidos.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

class SoldItemsTest : public SalesQueriesTest {
  protected:
    // Customer 3 and seller 2 of the shop.
    const QString anaPaula = QStringLiteral("Ana Paula Ribeiro");
    const QString beatriz = QStringLiteral("Beatriz Nogueira");

    // March 2024: two customers, two sellers, orders in every state; an order
    // concluded at 18:00 on the last day, and one of the next day.
    void addMarch() {
        addOrder(State::Received, at(2024, 3, 1, 8, 0), 1, 1, {{screws, 10, "5,00"}});
        addOrder(State::Concluded, at(2024, 3, 15), 3, 2,
                 {{hammer, 1, "35,00"}, {tape, 4, "4,00"}});
        addOrder(State::Open, at(2024, 3, 20), 3, 1, {{hammer, 50, "35,00"}});  // a quote
        addOrder(State::Received, at(2024, 3, 31, 18, 0), 1, 2, {{tape, 1, "4,00"}});
        addOrder(State::Received, at(2024, 4, 1, 0, 0), 1, 1, {{screws, 99, "5,00"}});
    }

    TFItensVendidos* openMarch() {
        auto* s = openScreen<TFItensVendidos>("TFItensVendidos");
        typeDate(child(s, "JvDateIni"), QDate(2024, 3, 1));
        typeDate(child(s, "JvDateFim"), QDate(2024, 3, 31));
        return s;
    }
    void list(TFItensVendidos* s, int tab) {
        clickTab(child<QTabWidget>(s, "PageControl1"), tab - 1);
        auto* button = child<QPushButton>(s, QStringLiteral("JvImgBtn%1").arg(tab).toLatin1());
        ASSERT_TRUE(button->isVisible());
        button->click();
    }
    static QStringList column(QWidget* s, const char* grid, int col) {
        QAbstractItemModel* m = child<DBGrid>(s, grid)->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, col).data().toString();
        return out;
    }
    static QString total(QWidget* s, const char* box) {
        return child<CurrencyEdit>(s, box)->text();
    }
};

TEST_F(SoldItemsTest, PeriodIsCheckedBeforeEveryListing) {
    addMarch();
    auto* s = openMarch();
    struct Case {
        const char* start;
        const char* end;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "31032024", "Data Inicial Inválida !", "JvDateIni"},
        {"31022024", "31032024", "Data Inicial Inválida !", "JvDateIni"},
        {"01032024", "", "Data Final Inválida !", "JvDateFim"},
        {"01032024", "3103202", "Data Final Inválida !", "JvDateFim"},
        {"01042024", "31032024", "Data Inicial maior que Data Final !", "JvDateIni"},
    };
    for (const Case& c : cases) {
        for (int tab = 1; tab <= 4; ++tab) {
            dialogs.clear();
            for (auto [box, text] : {std::pair{"JvDateIni", c.start}, {"JvDateFim", c.end}}) {
                auto* edit = child<DBDateEdit>(s, box);
                // Typed over what the box holds, the focus left where it is.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClick(edit, Qt::Key_Home);
                if (*text) typeText(edit, QString::fromLatin1(text));
            }
            list(s, tab);
            ASSERT_EQ(dialogs.texts(), QStringList{u8(c.message)}) << c.start << " " << c.end;
            EXPECT_TRUE(child<QWidget>(s, c.focus)->hasFocus()) << c.message;
        }
    }
    // Nothing was listed.
    for (const char* grid : {"JvDBGrid2", "JvDBGrid4", "JvDBGrid5", "JvDBGrid1"})
        EXPECT_EQ(child<DBGrid>(s, grid)->model()->rowCount(), 0) << grid;
}

TEST_F(SoldItemsTest, OrdersOfEveryStateForTheChosenCustomerAndSeller) {
    addMarch();
    auto* s = openMarch();
    list(s, 1);
    // Every state, the one concluded at 18:00 on the last day included.
    EXPECT_EQ(column(s, "JvDBGrid2", 3).size(), 4);
    EXPECT_EQ(total(s, "JvCalcEdit1"), QStringLiteral("1.855,00"));
    // The last order is the selected one and its items show.
    EXPECT_EQ(s->QrPedidos->recNo(), 4);
    EXPECT_EQ(column(s, "JvDBGrid3", 1), QStringList{QStringLiteral("Fita isolante")});

    chooseByKeys(child<DBLookupComboBox>(s, "DBLookupCliente1"), anaPaula);
    list(s, 1);
    EXPECT_EQ(column(s, "JvDBGrid2", 1), (QStringList{QStringLiteral("Ana Paula Ribeiro"),
                                                      QStringLiteral("Ana Paula Ribeiro")}));
    EXPECT_EQ(total(s, "JvCalcEdit1"), QStringLiteral("1.801,00"));
    chooseByKeys(child<DBLookupComboBox>(s, "DBLookupColaborador1"), beatriz);
    list(s, 1);
    EXPECT_EQ(column(s, "JvDBGrid2", 2), QStringList{QStringLiteral("Beatriz Nogueira")});
    EXPECT_EQ(total(s, "JvCalcEdit1"), QStringLiteral("51,00"));

    // F7 empties a box's choice.
    auto* seller = child<DBLookupComboBox>(s, "DBLookupColaborador1");
    seller->setFocus();
    QTest::keyClick(seller, Qt::Key_F7);
    EXPECT_TRUE(seller->keyValue().isNull());

    // A month without orders: empty grids and 0.
    typeDate(child(s, "JvDateIni"), QDate(2024, 5, 1));
    typeDate(child(s, "JvDateFim"), QDate(2024, 5, 31));
    list(s, 1);
    EXPECT_EQ(child<DBGrid>(s, "JvDBGrid2")->model()->rowCount(), 0);
    EXPECT_EQ(child<DBGrid>(s, "JvDBGrid3")->model()->rowCount(), 0);
    EXPECT_EQ(total(s, "JvCalcEdit1"), QStringLiteral("0,00"));
}

TEST_F(SoldItemsTest, OrdersListShowsHowMuchOfThePeriodWasSoldBelowTheMinimum) {
    addOrder(State::Received, at(2024, 3, 1), 1, 1,
             {{screws, 10, "5,00", "0", "6,00"}, {tape, 2, "4,00", "0", "4,00"}});  // at it
    addOrder(State::Concluded, at(2024, 3, 31, 18, 0), 3, 2,
             {{hammer, 1, "35,00", "0", "40,00"}, {tape, -1, "4,00", "0", "3,00"}});     // back
    addOrder(State::Open, at(2024, 3, 20), 3, 1, {{hammer, 1, "35,00", "0", "50,00"}});  // a quote
    addOrder(State::Received, at(2024, 4, 1), 1, 1, {{screws, 1, "5,00", "0", "9,00"}});
    auto* s = openMarch();
    auto* below = child<QLabel>(s, "LabelAbaixoMinimo");
    list(s, 1);
    EXPECT_TRUE(below->isVisible());
    EXPECT_EQ(below->text(), QStringLiteral("R$ 15,00 em 2 itens"));
    // The chosen customer's items only.
    auto* customer = child<DBLookupComboBox>(s, "DBLookupCliente1");
    chooseByKeys(customer, anaPaula);
    list(s, 1);
    EXPECT_EQ(below->text(), QStringLiteral("R$ 5,00 em 1 item"));
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_F7);  // no customer chosen
    typeDate(child(s, "JvDateIni"), QDate(2024, 5, 1));
    typeDate(child(s, "JvDateFim"), QDate(2024, 5, 31));
    list(s, 1);
    EXPECT_EQ(below->text(), QStringLiteral("nenhum item"));
}

TEST_F(SoldItemsTest, CustomerAndSellerTotalsIgnoreTheChoiceAndSortByName) {
    addMarch();
    auto* s = openMarch();
    auto* customer = child<DBLookupComboBox>(s, "DBLookupCliente1");
    chooseByKeys(customer, anaPaula);
    list(s, 2);
    EXPECT_TRUE(customer->keyValue().isNull());
    EXPECT_EQ(column(s, "JvDBGrid4", 1), (QStringList{QStringLiteral("Ana Paula Ribeiro"),
                                                      QStringLiteral("Maria Aparecida Souza")}));
    EXPECT_EQ(column(s, "JvDBGrid4", 2),
              (QStringList{QStringLiteral("1.801,00"), QStringLiteral("54,00")}));
    EXPECT_EQ(total(s, "JvCalcEdit2"), QStringLiteral("1.855,00"));

    // Title clicks: ascending, the same title again descending, another
    // title ascending.
    auto* grid = child<DBGrid>(s, "JvDBGrid4");
    clickTitle(grid, 2);
    EXPECT_EQ(column(s, "JvDBGrid4", 2),
              (QStringList{QStringLiteral("54,00"), QStringLiteral("1.801,00")}));
    clickTitle(grid, 2);
    EXPECT_EQ(column(s, "JvDBGrid4", 2),
              (QStringList{QStringLiteral("1.801,00"), QStringLiteral("54,00")}));
    clickTitle(grid, 0);
    EXPECT_EQ(column(s, "JvDBGrid4", 0), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    list(s, 3);
    EXPECT_EQ(column(s, "JvDBGrid5", 1),
              (QStringList{QStringLiteral("Beatriz Nogueira"), u8("José Carlos Pereira")}));
    EXPECT_EQ(column(s, "JvDBGrid5", 2),
              (QStringList{QStringLiteral("55,00"), QStringLiteral("1.800,00")}));
    EXPECT_EQ(total(s, "JvCalcEdit3"), QStringLiteral("1.855,00"));
}

TEST_F(SoldItemsTest, ItemsCountOnlyConcludedSalesSortedByQuantityThenName) {
    addMarch();
    // Another product sold 5 times, as often as the tape: names break the tie.
    const int glue = addProduct(404, QStringLiteral("Cola branca"), "1,00");
    addOrder(State::Received, at(2024, 3, 2), 1, 1, {{glue, 5, "3,00"}});
    auto* s = openMarch();
    list(s, 4);
    EXPECT_EQ(column(s, "JvDBGrid1", 1),
              (QStringList{QStringLiteral("Martelo de unha"), QStringLiteral("Cola branca"),
                           QStringLiteral("Fita isolante"), QStringLiteral("Parafuso sextavado")}));
    EXPECT_EQ(column(s, "JvDBGrid1", 2),
              (QStringList{QStringLiteral("1,00"), QStringLiteral("5,00"), QStringLiteral("5,00"),
                           QStringLiteral("10,00")}));
    EXPECT_EQ(s->FDMemTable1->recNo(), 1);

    // The items' own customer and seller.
    chooseByKeys(child<DBLookupComboBox>(s, "DBLookupCliente1"),
                 QStringLiteral("Maria Aparecida Souza"));
    chooseByKeys(child<DBLookupComboBox>(s, "DBLookupColaborador1"), beatriz);
    list(s, 4);
    EXPECT_EQ(column(s, "JvDBGrid1", 1), QStringList{QStringLiteral("Fita isolante")});
    EXPECT_EQ(column(s, "JvDBGrid1", 2), QStringList{QStringLiteral("1,00")});
}

TEST_F(SoldItemsTest, ActiveBoxesOfferActiveOrInactiveRowsOnly) {
    auto* s = openScreen<TFItensVendidos>("TFItensVendidos");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Lista de Vendas"));
    EXPECT_TRUE(s->isResizable());
    auto* customers = child<DBLookupComboBox>(s, "DBLookupCliente1");
    EXPECT_EQ(customers->count(), 2);
    child<QCheckBox>(s, "CheckBox1")->click();
    ASSERT_EQ(customers->count(), 1);
    EXPECT_EQ(customers->itemText(0), u8("João Batista Lima"));
    db->execute(QStringLiteral("Update Vendedor Set Ativo = 0 Where Cod = 2"));
    child<QCheckBox>(s, "CheckBox2")->click();
    auto* sellers = child<DBLookupComboBox>(s, "DBLookupColaborador1");
    ASSERT_EQ(sellers->count(), 1);
    EXPECT_EQ(sellers->itemText(0), QStringLiteral("Beatriz Nogueira"));
    // The current month at start.
    const QDate today = Dates::today();
    EXPECT_EQ(child<DBDateEdit>(s, "JvDateIni")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(child<DBDateEdit>(s, "JvDateFim")->date(),
              QDate(today.year(), today.month(), today.daysInMonth()));
}

}  // namespace
