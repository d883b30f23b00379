// The sales queries and the customer lists, once they show rows, follow what
// is stored: an order concluded here or received at another workstation, a
// customer saved in the register.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "currency_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "order_conclusion.h"
#include "other_copy.h"
#include "query.h"
#include "sales_queries_fixture.h"
#include "tf_clientes.h"
#include "tf_itens_vendidos.h"
#include "tf_pedido_consulta.h"
#include "tf_resumo_vendas.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

class LiveSalesTest : public SalesQueriesTest {
  protected:
    static int rows(QWidget* s, const char* grid) {
        return child<DBGrid>(s, grid)->model()->rowCount();
    }
    static QStringList column(QWidget* s, const char* grid, int col) {
        QAbstractItemModel* m = child<DBGrid>(s, grid)->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, col).data().toString();
        return out;
    }
    static QString text(QWidget* s, const char* box) { return child<QLineEdit>(s, box)->text(); }
    static void click(QWidget* s, const char* button) { child<QPushButton>(s, button)->click(); }
    // The sold items' list with one of its listings made (tab 1 to 4).
    static void list(TFItensVendidos* s, int tab) {
        clickTab(child<QTabWidget>(s, "PageControl1"), tab - 1);
        click(s, QStringLiteral("JvImgBtn%1").arg(tab).toLatin1().constData());
    }
};

TEST_F(LiveSalesTest, AnOrderConcludedOrReceivedJoinsTheQueriesThatListItsPeriod) {
    const QDateTime now = Dates::now();
    addOrder(State::Received, Dates::make(Dates::today()), 1, 1, {{screws, 10, "5,00", "20,00"}});
    // A quote of January 2024: outside every period until it is concluded.
    const int quote = addOrder(State::Open, at(2024, 1, 5), 3, 2, {{hammer, 2, "35,00"}});

    auto* sold = openScreen<TFItensVendidos>("TFItensVendidos");  // the current month
    list(sold, 4);
    list(sold, 1);
    auto* query = openScreen<TFPedidoConsulta>("TFPedidoConsulta");  // the last 30 days
    click(query, "Button1");
    auto* summary = openScreen<TFResumoVendas>("TFResumoVendas");  // the last 30 days
    click(summary, "Button1");
    ASSERT_EQ(rows(sold, "JvDBGrid2"), 1);
    ASSERT_EQ(rows(query, "DBGrid1"), 1);
    ASSERT_EQ(text(summary, "DBEdit3"), QStringLiteral("50,00"));

    // Concluded here: dated now, with its items sold.
    OrderConclusion conclusion(tab.connection(), quote, now);
    ASSERT_TRUE(conclusion.execute().done());
    EXPECT_EQ(rows(sold, "JvDBGrid2"), 2);
    EXPECT_EQ(child<CurrencyEdit>(sold, "JvCalcEdit1")->text(), QStringLiteral("120,00"));
    EXPECT_EQ(column(sold, "JvDBGrid1", 1),
              (QStringList{u8("Martelo de unha"), u8("Parafuso sextavado")}));
    EXPECT_EQ(rows(summary, "DBGrid7"), 2);
    EXPECT_EQ(text(summary, "DBEdit3"), QStringLiteral("120,00"));
    EXPECT_EQ(text(summary, "DBEdit1"), QStringLiteral("120,00"));
    // The order query lists received sales only; its total counts every order.
    EXPECT_EQ(rows(query, "DBGrid1"), 1);
    EXPECT_EQ(text(query, "DBEdit1"), QStringLiteral("120,00"));

    // Received at the till of another workstation.
    const OtherCopyResult r =
        runOtherCopy(db.dir(), {QStringLiteral("receive-order"), QString::number(quote)});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(test::lookUntil(tab.notices(), [&] { return rows(query, "DBGrid1") == 2; }));
    EXPECT_EQ(column(query, "DBGrid1", 2),
              (QStringList{u8("Maria Aparecida Souza"), u8("Ana Paula Ribeiro")}));
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

TEST_F(LiveSalesTest, ACustomerSavedInTheRegisterShowsInTheOtherCustomerLists) {
    const QDate today = Dates::today();
    addOrder(State::Received, Dates::make(today), 1, 1, {{screws, 1, "5,00"}});
    addOrder(State::Received, Dates::make(today, QTime(0, 1)), 3, 1, {{tape, 1, "4,00"}});
    auto* sold = openScreen<TFItensVendidos>("TFItensVendidos");
    list(sold, 2);  // the customers' totals, by name
    ASSERT_EQ(column(sold, "JvDBGrid4", 1),
              (QStringList{u8("Ana Paula Ribeiro"), u8("Maria Aparecida Souza")}));
    auto* query = openScreen<TFPedidoConsulta>("TFPedidoConsulta");
    click(query, "Button1");
    auto* customers = child<DBLookupComboBox>(sold, "DBLookupCliente1");
    const int offered = customers->count();

    auto* s = openScreen<TFClientes>("TFClientes");
    child<QToolButton>(s, "ButNovo")->click();
    typeText(child(s, "DBEdit2"), QStringLiteral("Zuleica Prado"));
    child<QToolButton>(s, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(customers->count(), offered + 1);
    EXPECT_GE(customers->findText(QStringLiteral("Zuleica Prado")), 0);

    // Renamed: the orders show the new name, the totals sort by it.
    clickRowWhere(child<DBGrid>(s, "DBGrid1"), *s->QryClientes, "Nome",
                  Value::text(u8("Maria Aparecida Souza")));
    retype(child(s, "DBEdit2"), QStringLiteral("Aline Souza"));
    child<QToolButton>(s, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(column(query, "DBGrid1", 2),
              (QStringList{u8("Aline Souza"), u8("Ana Paula Ribeiro")}));
    EXPECT_EQ(column(sold, "JvDBGrid4", 1),
              (QStringList{u8("Aline Souza"), u8("Ana Paula Ribeiro")}));
    EXPECT_GE(customers->findText(QStringLiteral("Aline Souza")), 0);
}

}  // namespace
