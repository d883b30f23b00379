// The open stock screens show what is stored: a sale concluded here or at
// another workstation, a product saved in the register, a change made while
// a product is being typed.

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "currency_edit.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "order_conclusion.h"
#include "other_copy.h"
#include "query.h"
#include "stock_screen_fixture.h"
#include "stock_test_util.h"
#include "tf_compras.h"
#include "tf_consignado.h"
#include "tf_estoque.h"
#include "tf_produtos.h"
#include "tf_produtos_cons.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class LiveStockTest : public test::StockScreenTest {
  protected:
    LiveStockTest() {
        exec("Insert Into Clientes (Nome, Ativo) Values ('Maria Souza', 1)");
        exec("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Dinheiro', 1)");
    }

    // An open order of one item of the product with code cod.
    std::int64_t addOrder(int cod, double qtd) {
        const std::int64_t order = db->insert(
            QStringLiteral("Pedido"), {{QStringLiteral("CdCliente"), Value::integer(1)},
                                       {QStringLiteral("CdVendedor"), Value::integer(1)},
                                       {QStringLiteral("CdFormaPagto"), Value::integer(1)},
                                       {QStringLiteral("Data"), Value::dateTime(Dates::now())},
                                       {QStringLiteral("Concluido"), Value::boolean(false)}});
        db->insert(QStringLiteral("PedidoItens"),
                   {{QStringLiteral("CdPedido"), Value::integer(order)},
                    {QStringLiteral("CdItem"), stored("Reg", cod)},
                    {QStringLiteral("Qtd"), Value::real(qtd)},
                    {QStringLiteral("VrUnitario"), Value::money(Money::fromUnits(259000))}});
        return order;
    }
    // The stock of the product named `name` in a screen's product list.
    static double listedStock(QObject* screen, const char* name) {
        auto* list = child<Dataset>(screen, "QryProdutos");
        const int nome = list->fieldIndex(QStringLiteral("Nome"));
        const int stock = list->fieldIndex(QStringLiteral("QtdEstoque"));
        for (int row = 0; row < list->recordCount(); ++row)
            if (list->valueAt(row, nome).toText() == u8(name))
                return static_cast<double>(list->valueAt(row, stock).toNumber());
        ADD_FAILURE() << name;
        return -1;
    }
};

TEST_F(LiveStockTest, ASaleShowsItsStockAtOnceInEveryOpenProductList) {
    auto* produtos = open<TFProdutos>("TFProdutos");
    auto* compras = open<TFCompras>("TFCompras");
    auto* cons = open<TFProdutosCons>("TFProdutosCons");
    auto* estoque = open<TFEstoque>("TFEstoque");
    ASSERT_TRUE(produtos && compras && cons && estoque);
    ASSERT_EQ(cell(estoque, "DBGrid1", "Cadeado 40mm", "QtdEstoque"), QStringLiteral("4,00"));

    struct Case {
        const char* where;
        bool otherCopy;
        double sold, left;
        const char* shown;      // the stock as the grids show it
        const char* shopValue;  // the stock value of the shop
    } cases[] = {
        {"concluded on this workstation", false, 1, 3, "3,00", "R$ 77,70"},
        {"concluded by another copy of the program", true, 2, 1, "1,00", "R$ 25,90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::int64_t order = addOrder(30, c.sold);
        if (c.otherCopy) {
            const test::OtherCopyResult r = test::runOtherCopy(
                db.dir(), {QStringLiteral("conclude-order"), QString::number(order)});
            ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
            EXPECT_TRUE(test::lookUntil(
                tab.notices(), [&] { return listedStock(estoque, "Cadeado 40mm") == c.left; }));
        } else {
            OrderConclusion conclusion(tab.connection(), order, Dates::now());
            ASSERT_TRUE(conclusion.execute().done());
        }
        EXPECT_EQ(cell(estoque, "DBGrid1", "Cadeado 40mm", "QtdEstoque"), u8(c.shown));
        EXPECT_EQ(child<QLineEdit>(estoque, "EditSomaEstoque")->text(), u8(c.shopValue));
        EXPECT_EQ(cell(cons, "DBGrid1", "Cadeado 40mm", "Estoque"), u8(c.shown));
        EXPECT_EQ(listedStock(produtos, "Cadeado 40mm"), c.left);
        EXPECT_EQ(listedStock(compras, "Cadeado 40mm"), c.left);
    }
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

TEST_F(LiveStockTest, AProductSavedInTheRegisterCanBePickedAtOnceOnTheOtherScreens) {
    auto* estoque = open<TFEstoque>("TFEstoque");
    auto* compras = open<TFCompras>("TFCompras");
    auto* consignado = open<TFConsignado>("TFConsignado");
    auto* produtos = open<TFProdutos>("TFProdutos");
    tool(produtos, "ButNovo")->click();
    retype(child(produtos, "DBEdit2"), QStringLiteral("50"));
    retype(child(produtos, "DBEdit4"), QStringLiteral("Trena 5m"));
    tool(produtos, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();

    EXPECT_EQ(child<QLabel>(estoque, "Panel1")->text(), QStringLiteral("5"));
    EXPECT_EQ(cell(estoque, "DBGrid1", "Trena 5m", "Cod"), QStringLiteral("50"));
    EXPECT_GE(
        child<DBLookupComboBox>(compras, "DBLookupProdutos")->findText(QStringLiteral("Trena 5m")),
        0);
    EXPECT_GE(child<DBLookupComboBox>(consignado, "DBLookupComboBox2")
                  ->findText(QStringLiteral("Trena 5m")),
              0);

    // Renamed in the register: the other lists show the new name.
    test::doubleClickRow(child<DBGrid>(produtos, "DBGrid1"), produtos->QryProdutos->recNo() - 1);
    ASSERT_EQ(produtos->QryCad->state(), Dataset::State::Edit);
    retype(child(produtos, "DBEdit4"), QStringLiteral("Trena 8m"));
    tool(produtos, "ButSalvar")->click();
    EXPECT_EQ(cell(estoque, "DBGrid1", "Trena 8m", "Cod"), QStringLiteral("50"));
    EXPECT_LT(
        child<DBLookupComboBox>(compras, "DBLookupProdutos")->findText(QStringLiteral("Trena 5m")),
        0);
    EXPECT_GE(child<DBLookupComboBox>(consignado, "DBLookupComboBox2")
                  ->findText(QStringLiteral("Trena 8m")),
              0);
}

TEST_F(LiveStockTest, AProductBeingEditedKeepsWhatIsTypedUntilItIsSavedOrCancelled) {
    auto* estoque = open<TFEstoque>("TFEstoque");
    ASSERT_TRUE(estoque->QryProdutos->locate(QStringLiteral("Cod"), Value::integer(10)));
    std::unique_ptr<Connection> other = db.openAnother();
    struct Case {
        const char* ending;
        const char* button;
        const char* typed;
        double stored;     // the pliers' stock once the edit ends
        const char* cabo;  // the cables' stock shown once the edit ends
    } cases[] = {{"saved", "ButSalvar", "7", 7, "90,00"},
                 {"cancelled", "ButCancelar", "9", 7, "80,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        auto* box = child<CurrencyEdit>(estoque, "RxDBCalcEdit1");
        retype(box, QString::fromLatin1(c.typed));
        ASSERT_EQ(estoque->QryProdutos->state(), Dataset::State::Edit);
        const QString before = cell(estoque, "DBGrid1", "Cabo Flexível", "QtdEstoque");
        // Another workstation sells cables meanwhile: the list waits.
        other->execute(
            QStringLiteral("Update Produtos Set QtdEstoque = QtdEstoque - 10 Where Cod = 20"));
        EXPECT_TRUE(test::lookUntil(tab.notices(), [&] { return estoque->refreshWaiting(); }));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(estoque->QryProdutos->state(), Dataset::State::Edit);
        EXPECT_EQ(cell(estoque, "DBGrid1", "Cabo Flexível", "QtdEstoque"), before);

        tool(estoque, c.button)->click();
        QCoreApplication::processEvents();  // read once the edit has ended
        EXPECT_FALSE(estoque->refreshWaiting());
        EXPECT_EQ(cell(estoque, "DBGrid1", "Cabo Flexível", "QtdEstoque"), u8(c.cabo));
        EXPECT_EQ(stored("QtdEstoque", 10).toNumber(), c.stored);
        EXPECT_EQ(estoque->QryProdutos->field(QStringLiteral("Cod")).asInteger(), 10);
        EXPECT_EQ(estoque->QryProdutos->field(QStringLiteral("QtdEstoque")).asFloat(), c.stored);
    }
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

}  // namespace
