#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "currency_edit.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "query.h"
#include "stock_screen_fixture.h"
#include "stock_test_util.h"
#include "tf_estoque.h"

using namespace morven;
using morven::test::activityLines;
using morven::test::child;
using morven::test::retype;
using morven::test::u8;

namespace {

class EstoqueTest : public test::StockScreenTest {
  protected:
    TFEstoque* openScreen() { return open<TFEstoque>("TFEstoque"); }
    static QPushButton* push(QObject* s, const char* name) { return child<QPushButton>(s, name); }
    static QString counter(TFEstoque* s) { return child<QLabel>(s, "Panel1")->text(); }
    static QString current(TFEstoque* s) {
        return s->QryProdutos->field(QStringLiteral("Nome")).asString();
    }
    // Moves the list to the product with a click on its row.
    static void go(TFEstoque* s, const char* name) {
        auto* grid = child<DBGrid>(s, "DBGrid1");
        const int nome = grid->gridModel()->columnOfField(QStringLiteral("Nome"));
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, nome);
            if (cell.data().toString() != u8(name)) continue;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(cell).center());
            break;
        }
        ASSERT_EQ(current(s), u8(name));
    }
    QStringList listed(TFEstoque* s) {
        QStringList names;
        const int f = s->QryProdutos->fieldIndex(QStringLiteral("Nome"));
        for (int row = 0; row < s->QryProdutos->recordCount(); ++row)
            names << s->QryProdutos->valueAt(row, f).toText();
        return names;
    }
};

TEST_F(EstoqueTest, SavingSetsTheStockValueAndTheLowStockFlag) {
    exec("Update Produtos Set VrTotal = 1500000 Where Cod = 10");
    exec("Update Produtos Set VrTotal = 20000000 Where Cod = 20");
    TFEstoque* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Estoque"));
    EXPECT_EQ(counter(s), QStringLiteral("4"));
    // The stock value of the whole shop, computed when the screen opens and
    // when another screen or workstation changes the products.
    auto* shopValue = child<QLineEdit>(s, "EditSomaEstoque");
    EXPECT_EQ(shopValue->text(), QStringLiteral("R$ 2.150,00"));
    go(s, "Cadeado 40mm");
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("4"));
    EXPECT_EQ(s->QryProdutos->state(), Dataset::State::Edit);
    EXPECT_FALSE(push(s, "Button1")->isEnabled());  // nothing moves the list while editing
    retype(child(s, "RxDBCalcEdit6"), QStringLiteral("5"));
    retype(child(s, "RxDBCalcEdit2"), QStringLiteral("2,5"));
    retype(child(s, "RxDBCalcEdit3"), QStringLiteral("999"));  // replaced on save
    tool(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(storedMoney("VrTotal", 30), Money::fromDouble(10));
    EXPECT_TRUE(stored("EstoqMin", 30).toBoolean());
    EXPECT_EQ(shopValue->text(), QStringLiteral("R$ 2.150,00"));  // not by its own save
    push(s, "Button4")->click();
    EXPECT_EQ(listed(s), (QStringList{QStringLiteral("Cadeado 40mm"), u8("Torneira D'Água")}));

    // Ordered by stock while the low-stock filter is in force.
    child<QRadioButton>(s, "RadioGroup1_2")->click();
    EXPECT_EQ(listed(s), (QStringList{u8("Torneira D'Água"), QStringLiteral("Cadeado 40mm")}));

    go(s, "Cadeado 40mm");
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("5"));  // equal to the minimum
    tool(s, "ButSalvar")->click();
    EXPECT_FALSE(stored("EstoqMin", 30).toBoolean());
    EXPECT_EQ(storedMoney("VrTotal", 30), Money::fromDouble(12.5));
}

TEST_F(EstoqueTest, DuplicateCodeIsRefusedWithTheOtherProductsName) {
    TFEstoque* s = openScreen();
    tool(s, "ButNovo")->click();
    EXPECT_EQ(s->QryProdutos->state(), Dataset::State::Insert);
    EXPECT_TRUE(s->QryProdutos->field(QStringLiteral("Ativo")).asBoolean());
    retype(child(s, "DBEdit2"), QStringLiteral("30"));
    retype(child(s, "DBEdit3"), QStringLiteral("Cadeado 50mm"));
    tool(s, "ButSalvar")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Já consta um produto com este código!\n\nCadeado 40mm"));
    EXPECT_EQ(s->QryProdutos->state(), Dataset::State::Insert);
    EXPECT_TRUE(child(s, "DBEdit2")->hasFocus());
    retype(child(s, "DBEdit2"), QStringLiteral("31"));
    dialogs.clear();
    tool(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(count("Select Count(*) From Produtos"), 5);
    EXPECT_EQ(counter(s), QStringLiteral("5"));

    // An existing product saved under its own code is accepted.
    go(s, "Alicate Universal");
    retype(child(s, "DBEdit4"), QStringLiteral("PC"));
    tool(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(stored("Unid", 10).toText(), QStringLiteral("PC"));
}

TEST_F(EstoqueTest, NameSearchesPassTheTextAsAParameterAndTheCodeSearchRestoresTheList) {
    TFEstoque* s = openScreen();
    retype(child(s, "Edit1"), u8("d'água"));
    push(s, "Button1")->click();
    EXPECT_EQ(listed(s), QStringList{u8("Torneira D'Água")});
    EXPECT_EQ(s->searches(), 1);
    retype(child(s, "Edit1"), QStringLiteral("ca"));
    push(s, "Button3")->click();  // begins with
    EXPECT_EQ(listed(s),
              (QStringList{QStringLiteral("Cabo Flexível"), QStringLiteral("Cadeado 40mm")}));
    EXPECT_EQ(counter(s), QStringLiteral("2"));

    // Entering "Codigo ?" first brings back every product; the code typed
    // there then moves the list and its grid.
    retype(child(s, "Edit2"), QStringLiteral("40"));
    EXPECT_TRUE(child(s, "Edit2")->hasFocus());
    child(s, "Edit3")->setFocus();
    EXPECT_EQ(s->searches(), 0);
    EXPECT_EQ(counter(s), QStringLiteral("4"));
    EXPECT_EQ(current(s), u8("Torneira D'Água"));
    EXPECT_EQ(child<DBGrid>(s, "DBGrid1")->currentIndex().row(), s->QryProdutos->recNo() - 1);

    // After "Estoq. Baixo" the list is not restored.
    push(s, "Button4")->click();
    retype(child(s, "Edit2"), QStringLiteral("10"));
    child(s, "Edit3")->setFocus();
    EXPECT_EQ(dialogs.lastText(), u8("Produto não Localizado!"));
    EXPECT_EQ(counter(s), QStringLiteral("1"));

    push(s, "Button2")->click();
    retype(child(s, "Edit3"), QStringLiteral("CAD"));
    EXPECT_EQ(current(s), QStringLiteral("Cadeado 40mm"));
    EXPECT_EQ(counter(s), QStringLiteral("4"));
}

TEST_F(EstoqueTest, StockCheckAndItsClearing) {
    TFEstoque* s = openScreen();
    // Clearing with nothing checked changes nothing and says nothing.
    dialogs.answer(true);
    child<QAction>(s, "LimparConferenciaEstoque1")->trigger();
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(counter(s), QStringLiteral("0"));

    push(s, "Button2")->click();
    go(s, "Cabo Flexível");
    auto* checked = child<DBCheckBox>(s, "DBCheckBox2");
    checked->click();
    EXPECT_EQ(s->QryProdutos->field(QStringLiteral("DataAtuEstok")).asDateTime().date(),
              QDate::currentDate());
    tool(s, "ButSalvar")->click();
    EXPECT_TRUE(stored("AtuEstok", 20).toBoolean());
    push(s, "Button5")->click();
    EXPECT_EQ(listed(s), QStringList{QStringLiteral("Cabo Flexível")});
    push(s, "Button6")->click();
    EXPECT_EQ(counter(s), QStringLiteral("3"));

    dialogs.clear();
    dialogs.answer(false);
    child<QAction>(s, "LimparConferenciaEstoque1")->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Tarefa Cancelada com sucesso!"));
    EXPECT_TRUE(stored("AtuEstok", 20).toBoolean());
    dialogs.answer(true);
    child<QAction>(s, "LimparConferenciaEstoque1")->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Tarefa executada com sucesso!"));
    EXPECT_FALSE(stored("AtuEstok", 20).toBoolean());
    EXPECT_TRUE(stored("DataAtuEstok", 20).isNull());
    EXPECT_EQ(counter(s), QStringLiteral("4"));
}

TEST_F(EstoqueTest, LastPurchaseCostAfterF12AndThePriceList) {
    exec("Update Produtos Set VrUltCp = 0 Where Cod = 20");
    TFEstoque* s = openScreen();
    auto* fill = push(s, "Button9");
    EXPECT_TRUE(fill->isHidden());
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_F12);
    EXPECT_FALSE(fill->isHidden());
    fill->click();
    EXPECT_EQ(storedMoney("VrUltCp", 40), Money::fromDouble(4));  // 40% of 10.00
    EXPECT_EQ(storedMoney("VrUltCp", 10), Money::fromDouble(5));
    EXPECT_EQ(storedMoney("VrUltCp", 20), Money());  // 0 is a value
    EXPECT_TRUE(dialogs.asked().empty());

    capturePreview();
    tool(s, "ToolButton1")->click();
    for (const char* text : {"Ferragens Morven", "Lista de preços", "Desde 1990", "Codigo", "Valor",
                             "Alicate Universal", "12,50", "25,90", "Torneira D'Água"})
        EXPECT_TRUE(printed.contains(u8(text))) << text;
}

TEST_F(EstoqueTest, PricesAndStockTypedByHandGoToTheActivityLogWithTheSave) {
    test::LoggedIn rita("rita");
    TFEstoque* s = openScreen();
    go(s, "Cadeado 40mm");  // stock 4, sale price 25,90, no minimum price
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("10"));
    retype(child(s, "RxDBCalcEdit2"), QStringLiteral("29,9"));
    retype(child(s, "RxDBCalcEdit7"), QStringLiteral("20"));
    retype(child(s, "DBEdit4"), QStringLiteral("PC"));  // neither a price nor the stock
    tool(s, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    const QString reg = stored("Reg", 30).toText();
    auto padlock = [&reg](const char* action, const char* change) {
        return u8("rita|%1|%2|Cadeado 40mm (cód. 30): %3").arg(u8(action), reg, u8(change));
    };
    const QStringList saved{padlock("Preço alterado", "preço de venda de R$ 25,90 para R$ 29,90"),
                            padlock("Preço alterado", "preço mínimo de R$ 0,00 para R$ 20,00"),
                            padlock("Estoque alterado", "estoque de 4,00 para 10,00")};
    EXPECT_EQ(activityLines(tab.connection()), saved);

    // Another workstation changed the stock meanwhile: the save fails and
    // writes no line.
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("12"));
    exec("Update Produtos Set QtdEstoque = 9 Where Cod = 30");
    tool(s, "ButSalvar")->click();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_EQ(activityLines(tab.connection()), saved);

    // A new product's stock, with the key it was given.
    dialogs.clear();
    tool(s, "ButNovo")->click();
    retype(child(s, "DBEdit2"), QStringLiteral("31"));
    retype(child(s, "DBEdit3"), QStringLiteral("Cadeado 50mm"));
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("6,5"));
    tool(s, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(activityLines(tab.connection()),
              saved + QStringList{QStringLiteral("rita|Estoque alterado|%1|Cadeado 50mm (cód. 31): "
                                                 "estoque de 0,00 para 6,50")
                                      .arg(stored("Reg", 31).toText())});
}

}  // namespace
