#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "query.h"
#include "stock_change.h"
#include "stock_screen_fixture.h"
#include "table.h"
#include "tf_compras.h"
#include "tf_compras_cons.h"
#include "tf_estoque.h"
#include "tf_produtos.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class ComprasTest : public test::StockScreenTest {
  protected:
    TFCompras* openScreen() { return open<TFCompras>("TFCompras"); }

    // A new purchase from the supplier, dated 05/03/2024, saved by leaving "Valor".
    void newPurchase(TFCompras* s) {
        tool(s, "ButPedido")->click();
        ASSERT_EQ(s->TbCompras->state(), Dataset::State::Insert);
        retype(child(s, "DBEdit3"), QStringLiteral("NF 123"));
        auto* supplier = child<DBLookupComboBox>(s, "DBLookupFornecedor");
        supplier->setFocus();
        QTest::keyClick(supplier, 'D');
        retype(child(s, "DBDateEdit1"), QStringLiteral("05032024"));
        retype(child(s, "RxDBCalcEdit1"), QStringLiteral("100"));
        child(s, "Edit1")->setFocus();  // leaving "Valor" saves the header
        ASSERT_EQ(s->TbCompras->state(), Dataset::State::Browse)
            << dialogs.lastText().toStdString();
    }

    // Keys an item without the mouse: code, quantity, unit cost, then the
    // prices as proposed unless given; leaving the minimum price saves it.
    void keyItem(TFCompras* s, const char* code, const char* qty, const char* cost,
                 const char* sale = nullptr) {
        tool(s, "ButNovo")->click();
        ASSERT_TRUE(child(s, "Edit1")->hasFocus());
        retype(child(s, "Edit1"), QString::fromLatin1(code));
        retype(child(s, "RxDBCalcEdit2"), QString::fromLatin1(qty));
        retype(child(s, "RxDBCalcEdit3"), QString::fromLatin1(cost));
        child(s, "RxDBCalcEdit6")->setFocus();
        if (sale) retype(child(s, "RxDBCalcEdit6"), QString::fromLatin1(sale));
        child(s, "RxDBCalcEdit4")->setFocus();
        QTest::keyClick(child(s, "RxDBCalcEdit4"), Qt::Key_Tab);
    }
    QString total(TFCompras* s) { return child<QLineEdit>(s, "EditTotal")->text(); }
};

TEST_F(ComprasTest, KeyedItemGetsThePriceProposalsAndTheConclusionAddsToTheStoredStock) {
    TFCompras* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Compras - Fornecedores"));
    EXPECT_FALSE(child(s, "GroupBox2")->isEnabled());  // no purchase yet
    newPurchase(s);
    EXPECT_TRUE(child(s, "GroupBox2")->isEnabled());
    EXPECT_FALSE(s->TbCompras->field(QStringLiteral("Estok")).asBoolean());

    // Indexes 40 and 25: a cost of 8.00 for 3 proposes 24.00, 11.20 and 10.00.
    tool(s, "ButNovo")->click();
    retype(child(s, "Edit1"), QStringLiteral("30"));
    retype(child(s, "RxDBCalcEdit2"), QStringLiteral("3"));
    retype(child(s, "RxDBCalcEdit3"), QStringLiteral("8"));
    child(s, "RxDBCalcEdit6")->setFocus();
    EXPECT_EQ(s->TbComprasItens->field(QStringLiteral("Nome_Item")).asString(),
              QStringLiteral("Cadeado 40mm"));
    EXPECT_EQ(child<CurrencyEdit>(s, "RxDBCalcEdit5")->text(), QStringLiteral("24,00"));
    EXPECT_EQ(s->TbComprasItens->field(QStringLiteral("VrVenda")).asMoney(),
              Money::fromDouble(11.2));
    EXPECT_EQ(child<CurrencyEdit>(s, "RxDBCalcEdit4")->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(tool(s, "ButConcluir")->isEnabled());  // an item is being entered
    retype(child(s, "RxDBCalcEdit6"), QStringLiteral("11,90"));
    child(s, "RxDBCalcEdit4")->setFocus();
    QTest::keyClick(child(s, "RxDBCalcEdit4"), Qt::Key_Tab);  // leaving it saves the item
    ASSERT_EQ(s->TbComprasItens->state(), Dataset::State::Browse)
        << dialogs.lastText().toStdString();
    EXPECT_EQ(total(s), QStringLiteral("24,00"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("1"));
    EXPECT_TRUE(tool(s, "ButConcluir")->isEnabled());

    // Leaving "Valor Unitário" while only browsing changes nothing.
    child(s, "RxDBCalcEdit3")->setFocus();
    child(s, "DBGrid1")->setFocus();
    EXPECT_EQ(s->TbComprasItens->state(), Dataset::State::Browse);

    // While the question is on the screen another copy sells 2 padlocks:
    // both quantities count.
    std::unique_ptr<Connection> other = db.openAnother();
    const std::int64_t reg = stored("Reg", 30).toInteger();
    dialogs.onQuestion = [&](const QString&) { changeStock(*other, reg, -2); };
    dialogs.answer(true);
    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
    tool(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Lançamentos realizados com sucesso!"));
    EXPECT_EQ(stored("QtdEstoque", 30).toNumber(), 5);  // 4 − 2 + 3
    EXPECT_EQ(storedMoney("VrVenda", 30), Money::fromDouble(11.90));
    EXPECT_EQ(storedMoney("VrMinimo", 30), Money::fromDouble(10));
    EXPECT_EQ(storedMoney("VrUltCp", 30), Money::fromDouble(8));
    EXPECT_EQ(stored("QtdUltCp", 30).toNumber(), 3);
    EXPECT_EQ(storedMoney("VrTotal", 30), Money::fromDouble(59.50));
    EXPECT_EQ(stored("CdFornecedor", 30).toInteger(), 1);
    EXPECT_EQ(stored("DataUltCp", 30).toText(), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(changed.count(), 1);
    // The posted purchase leaves the list.
    EXPECT_TRUE(s->TbCompras->isEmpty());
    EXPECT_EQ(count("Select Count(*) From Compras Where Estok = 1"), 1);
}

TEST_F(ComprasTest, TwoItemsOfOneProductAddUpAndTheLastLeavesItsValues) {
    TFCompras* s = openScreen();
    newPurchase(s);
    keyItem(s, "10", "5", "2");
    keyItem(s, "10", "3", "2,5");
    EXPECT_EQ(total(s), QStringLiteral("17,50"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("2"));
    dialogs.answer(true);
    tool(s, "ButConcluir")->click();
    EXPECT_EQ(stored("QtdEstoque", 10).toNumber(), 20);
    EXPECT_EQ(stored("QtdUltCp", 10).toNumber(), 3);
    EXPECT_EQ(storedMoney("VrUltCp", 10), Money::fromDouble(2.5));
    EXPECT_EQ(storedMoney("VrVenda", 10), Money::fromDouble(3.5));  // 2.50 + 40%
}

TEST_F(ComprasTest, RefusalsRemovalAndIndexes) {
    TFCompras* s = openScreen();
    newPurchase(s);
    tool(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Não Exite Dados para Lançamento!"));

    // An unknown code leaves the item as it was.
    tool(s, "ButNovo")->click();
    retype(child(s, "Edit1"), QStringLiteral("999"));
    child(s, "RxDBCalcEdit2")->setFocus();
    EXPECT_EQ(dialogs.lastText(), u8("Produto não Localizado!"));
    EXPECT_TRUE(s->TbComprasItens->field(QStringLiteral("CdItem")).isNull());
    // An item without its values is refused and stays in insert.
    tool(s, "ButSalvar")->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_EQ(s->TbComprasItens->state(), Dataset::State::Insert);
    tool(s, "ButCancelar")->click();
    EXPECT_EQ(count("Select Count(*) From ComprasItens"), 0);

    keyItem(s, "20", "2", "1");
    dialogs.answer(false);
    tool(s, "ButDelete")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Tem Certeza Que Deseja Excluir Este Registro?"));
    EXPECT_EQ(count("Select Count(*) From ComprasItens"), 1);
    dialogs.answer(true);
    tool(s, "ButDelete")->click();
    EXPECT_EQ(count("Select Count(*) From ComprasItens"), 0);
    EXPECT_EQ(total(s), QStringLiteral("0,00"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("0"));

    // Changing an index and leaving its box saves the configuration record.
    retype(child(s, "DBEdit4"), QStringLiteral("35"));
    child(s, "DBEdit5")->setFocus();
    EXPECT_EQ(db->scalar(QStringLiteral("Select IndeceVrVenda From Config")).toMoney().units(),
              350000);
}

TEST_F(ComprasTest, PrintoutListsTheItemsWithTheSupplierAndTotal) {
    TFCompras* s = openScreen();
    newPurchase(s);
    keyItem(s, "10", "5", "2");
    keyItem(s, "40", "1", "3,25");
    capturePreview();
    tool(s, "ToolButton4")->click();
    for (const char* text : {"Ferragens Morven", "Pedido", "Desde 1990", "Distribuidora Sul",
                             "Marta", "(11) 4000-1000", "Alicate Universal", "Torneira D'Água",
                             "10,00", "3,25", "TOTAL:", "13,25"})
        EXPECT_TRUE(printed.contains(u8(text))) << text;
}

TEST_F(ComprasTest, APurchaseShowsAtOnceInThePurchaseQueryAndItsConclusionInTheStockScreens) {
    auto* query = open<TFComprasCons>("TFComprasCons");
    auto* estoque = open<TFEstoque>("TFEstoque");
    auto* produtos = open<TFProdutos>("TFProdutos");
    TFCompras* s = openScreen();
    auto* purchases = child<QAbstractItemView>(query, "DBGrid1");
    ASSERT_EQ(purchases->model()->rowCount(), 0);
    // Keyed here, the purchase and its item are listed by the query as they
    // are stored.
    newPurchase(s);
    EXPECT_EQ(purchases->model()->rowCount(), 1);
    keyItem(s, "30", "3", "8");
    EXPECT_EQ(cell(query, "DBGrid2", "Cadeado 40mm", "Qtd"), QStringLiteral("3,00"));
    EXPECT_EQ(cell(estoque, "DBGrid1", "Cadeado 40mm", "QtdEstoque"), QStringLiteral("4,00"));

    dialogs.answer(true);
    tool(s, "ButConcluir")->click();
    ASSERT_EQ(dialogs.lastText(), u8("Lançamentos realizados com sucesso!"));
    EXPECT_EQ(cell(estoque, "DBGrid1", "Cadeado 40mm", "QtdEstoque"), QStringLiteral("7,00"));
    EXPECT_EQ(cell(estoque, "DBGrid1", "Cadeado 40mm", "Fornecedor"), u8("Distribuidora Sul"));
    EXPECT_EQ(cell(produtos, "DBGrid1", "Cadeado 40mm", "Fornecedor"), u8("Distribuidora Sul"));
    // Posted to stock, it is still listed by the query with its item.
    EXPECT_EQ(purchases->model()->rowCount(), 1);
    EXPECT_EQ(cell(query, "DBGrid2", "Cadeado 40mm", "Qtd"), QStringLiteral("3,00"));
}

TEST_F(ComprasTest, InsertKeyStartsAnItemAndTheButtonsOpenTheOtherScreens) {
    TFCompras* s = openScreen();
    newPurchase(s);
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
    EXPECT_EQ(s->TbComprasItens->state(), Dataset::State::Insert);
    EXPECT_FALSE(tool(s, "ButNovo")->isEnabled());
    // "Produto +" drops the item being entered before the register opens.
    QTest::mouseClick(child(s, "Label9"), Qt::LeftButton);
    EXPECT_EQ(s->TbComprasItens->state(), Dataset::State::Browse);
    EXPECT_TRUE(registry.instance(QStringLiteral("TFProdutos")));

    // The payables screen opens only when some area registered it.
    tool(s, "ToolButton3")->click();
    EXPECT_FALSE(registry.instance(QStringLiteral("TFPagtoParcelas")));
    registry.registerScreen(QStringLiteral("TFPagtoParcelas"), [] { return new ChildScreen; });
    tool(s, "ToolButton3")->click();
    EXPECT_TRUE(registry.instance(QStringLiteral("TFPagtoParcelas")));
    tool(s, "ToolButton2")->click();
    EXPECT_TRUE(registry.instance(QStringLiteral("TFComprasCons")));
}

}  // namespace
