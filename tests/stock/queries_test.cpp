#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "menu_harness.h"
#include "query.h"
#include "stock_screen_fixture.h"
#include "table.h"
#include "tf_compras_cons.h"
#include "tf_menu.h"
#include "tf_produtos_cons.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class QueriesTest : public test::StockScreenTest {
  protected:
    void addPurchase(const char* date, const char* doc) {
        db->execute(QStringLiteral("Insert Into Compras (CdCedente, Data, Doc, Valor, Estok) "
                                   "Values (1, :Data, :Doc, 0, 1)"),
                    {{QStringLiteral("Data"), Value::text(QString::fromLatin1(date))},
                     {QStringLiteral("Doc"), Value::text(QString::fromLatin1(doc))}});
    }
};

TEST_F(QueriesTest, ProductQuerySearchesAndF7ShowsEveryProduct) {
    auto* s = open<TFProdutosCons>("TFProdutosCons");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Produtos- Consultas"));
    auto* counter = child<QLabel>(s, "Panel1");
    EXPECT_EQ(counter->text(), QStringLiteral("4"));
    retype(child(s, "Edit3"), QStringLiteral("cab"));
    child<QPushButton>(s, "Button1")->click();
    EXPECT_EQ(counter->text(), QStringLiteral("1"));
    // Entering "Codigo ?" brings back the full list, so any code is found.
    retype(child(s, "Edit1"), QStringLiteral("40"));
    child(s, "Edit2")->setFocus();
    EXPECT_EQ(s->searches(), 0);
    EXPECT_EQ(s->QryProdutos->field(QStringLiteral("Nome")).asString(), u8("Torneira D'Água"));
    retype(child(s, "Edit1"), QStringLiteral("77"));
    child(s, "Edit2")->setFocus();
    EXPECT_EQ(dialogs.lastText(), u8("Produto não localizado!"));
    EXPECT_EQ(s->QryProdutos->field(QStringLiteral("Nome")).asString(), u8("Torneira D'Água"));
    retype(child(s, "Edit2"), QStringLiteral("CAD"));
    EXPECT_EQ(s->QryProdutos->field(QStringLiteral("Nome")).asString(), u8("Cadeado 40mm"));

    retype(child(s, "Edit3"), QStringLiteral("zzz"));
    child<QPushButton>(s, "Button1")->click();
    EXPECT_EQ(counter->text(), QStringLiteral("0"));
    QTest::keyClick(child(s, "Edit3"), Qt::Key_F7);
    EXPECT_EQ(counter->text(), QStringLiteral("4"));
}

TEST_F(QueriesTest, PurchaseQueryOpensOnTheLatestAndPrintsAnEmptyPurchase) {
    addPurchase("2024-03-05 00:00:00", "NF 2");
    addPurchase("2024-01-10 00:00:00", "NF 1");
    auto* s = open<TFComprasCons>("TFComprasCons");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Compras: Consultas"));
    EXPECT_EQ(s->TbCompras->recordCount(), 2);
    EXPECT_EQ(s->TbCompras->field(QStringLiteral("Doc")).asString(), QStringLiteral("NF 2"));
    EXPECT_EQ(s->TbCompras->field(QStringLiteral("Cod")).displayText(), QStringLiteral("00001"));
    capturePreview();
    child<QPushButton>(s, "Button1")->click();
    for (const char* text : {"Pedido", "Distribuidora Sul", "TOTAL:", "0,00"})
        EXPECT_TRUE(printed.contains(u8(text))) << text;
}

TEST_F(QueriesTest, MenuItemsAndTheConsignmentToolButtonAreEnabled) {
    test::MenuHarness harness(tab, {registerStockScreens});
    ASSERT_TRUE(harness.exposed());
    for (const char* item : {"Estoque1", "Produtos2", "Compras1", "ComprasConsultas1"}) {
        QAction* action = harness.menu().action(QString::fromLatin1(item));
        ASSERT_TRUE(action) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
    auto* consignment = harness.menu().findChild<QToolButton*>(QStringLiteral("ToolButton14"));
    ASSERT_TRUE(consignment);
    EXPECT_TRUE(consignment->isEnabled());
    consignment->click();
    EXPECT_TRUE(harness.registry().instance(QStringLiteral("TFConsignado")));
}

}  // namespace
