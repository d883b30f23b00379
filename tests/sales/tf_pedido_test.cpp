#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "child_screen.h"
#include "currency_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "menu_harness.h"
#include "money.h"
#include "order_pix_print.h"
#include "pedido_fixture.h"
#include "query.h"
#include "report_test_support.h"
#include "sales_screens.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "tf_pedido.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using morven::test::chooseByKeys;
using morven::test::clickLastRow;
using morven::test::clickRowWhere;
using morven::test::retype;
using morven::test::typeText;
using morven::test::u8;

using morven::test::money;
using morven::test::PedidoTest;

namespace {

TEST_F(PedidoTest, OpensOnTheFirstOpenOrderWithItsItemsSumAndCounter) {
    const std::int64_t first = addOrder({{1, 2}, {2, 1}});
    addOrder({}, true);  // a sale: not listed
    addOrder({{3, 1}});
    TFPedido* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Pedidos"));
    auto* tabs = child<QTabWidget>(s, "PageControl1");
    const QStringList captions{"F2 - Pedidos", "F3 - Produtos", u8("F4 - Orçamentos"),
                               "F5 - Clientes", "F6 - Visualizar"};
    ASSERT_EQ(tabs->count(), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(tabs->tabText(k), captions[k]);

    EXPECT_EQ(s->TbPedido->recordCount(), 2);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), first);
    EXPECT_EQ(child<DBEdit>(s, "DBEdit2")->text(), QStringLiteral("00001"));
    EXPECT_EQ(s->TbPedidoItens->sqlLine(2), QStringLiteral("Where CdPedido = 00001"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("002"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("90,00"));
    EXPECT_FALSE(child<QProgressBar>(s, "Gauge1")->isVisible());
    EXPECT_FALSE(child<QFrame>(s, "JvCaptionPanel1")->isVisible());

    // F2 to F6 show the tabs; choosing another order follows it.
    for (int key = Qt::Key_F6; key >= Qt::Key_F2; --key) {
        QTest::keyClick(s, static_cast<Qt::Key>(key));
        EXPECT_EQ(tabs->currentIndex(), key - Qt::Key_F2);
    }
    clickLastRow(child<DBGrid>(s, "DBGrid7"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit2")->text(), QStringLiteral("00003"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("001"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("18,90"));
}

TEST_F(PedidoTest, ItemsEnteredByCodeAndQuantityKeepTheTotalsOfTheOrder) {
    TFPedido* s = openScreen();
    startOrder(s);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("CdSituacao")).asInteger(), 1);
    EXPECT_TRUE(s->TbPedido->field(QStringLiteral("Ativo")).asBoolean());

    addItem(s, "101", "3");
    ASSERT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse)
        << dialogs.lastText().toStdString();
    const std::int64_t cod = s->TbPedido->field(QStringLiteral("Cod")).asInteger();
    EXPECT_EQ(child<DBEdit>(s, "DBEdit2")->text(), QStringLiteral("00001"));
    addItem(s, "102", "1,5");
    addItem(s, "104", "-1");  // a negative quantity is accepted and lowers the total
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("003"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("125,01"));
    EXPECT_EQ(storedMoney("Select VrProdutos From Pedido Where Cod = :K", cod), money("125,01"));
    const std::int64_t item =
        stored("Select Min(Cod) From PedidoItens Where CdPedido = :K", cod).toInteger();
    EXPECT_EQ(storedMoney("Select VrTotal From PedidoItens Where Cod = :K", item), money("75,00"));
    EXPECT_EQ(storedMoney("Select VrTotalMin From PedidoItens Where Cod = :K", item),
              money("45,00"));
    EXPECT_EQ(stored("Select CdFatric From PedidoItens Where Cod = :K", item).toInteger(), 1);
    EXPECT_EQ(stored("Select CdCliente From PedidoItens Where Cod = :K", item).toInteger(), 2);

    // Discount and freight are stored when their boxes are left.
    type(child(s, "RxDBCalcEdit2"), QStringLiteral("130"));
    leave(child(s, "RxDBCalcEdit2"));
    type(child(s, "RxDBCalcEdit3"), QStringLiteral("2,50"));
    leave(child(s, "RxDBCalcEdit3"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("-2,49"));
    EXPECT_EQ(child<CurrencyEdit>(s, "RxDBCalcEdit4")->text(), QStringLiteral("-2,49"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("125,01"));

    // A quantity of 0 is refused; the item stays in entry.
    dialogs.clear();
    addItem(s, "103", "0");
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Digite a Quantidade!"));
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Insert);
    EXPECT_TRUE(button(s, "ButSalvar")->isEnabled());
    EXPECT_FALSE(button(s, "ButConcluir")->isEnabled());
    button(s, "ButCancelar")->click();
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", cod).toInteger(), 3);
    EXPECT_TRUE(button(s, "ButConcluir")->isEnabled());
}

TEST_F(PedidoTest, AProductAlreadyInTheOrderIsNotAddedTwice) {
    const std::int64_t cod = addOrder({{1, 2}, {2, 1}});
    TFPedido* s = openScreen();
    clickLastRow(child<DBGrid>(s, "DBGrid1"));
    addItem(s, "101", "1");
    EXPECT_EQ(dialogs.lastText(), u8("Produto já cadastrado neste pedido!"));
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse);
    EXPECT_EQ(s->TbPedidoItens->field(QStringLiteral("CdItem")).asInteger(), 1);
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", cod).toInteger(), 2);

    // An unknown code is said so and the item stays in entry.
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
    QTest::keyClicks(child(s, "Edit3"), "999");
    leave(child(s, "Edit3"));
    EXPECT_EQ(dialogs.lastText(), u8("Produto não Localizado!"));
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Insert);
}

TEST_F(PedidoTest, ANewOrderReusesTheLastOpenOrderWithoutItems) {
    addOrder({{1, 1}});
    const std::int64_t empty = addOrder({});
    TFPedido* s = openScreen();
    button(s, "ButPedido")->click();
    EXPECT_EQ(s->TbPedido->state(), Dataset::State::Browse);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), empty);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 2);
}

TEST_F(PedidoTest, ANewItemWithNoOrderNeedsTheHeaderCompletedFirst) {
    TFPedido* s = openScreen();
    ASSERT_TRUE(s->TbPedido->isEmpty());
    QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
    EXPECT_EQ(s->TbPedido->state(), Dataset::State::Insert);
    EXPECT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse);
    EXPECT_FALSE(dialogs.lastText().isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 0);
}

TEST_F(PedidoTest, ConclusionWritesOffTheStockAndTheOrderLeavesTheList) {
    const std::int64_t cod = addOrder({{1, 3}, {2, 6}});
    // The receipts screen, registered by its own area.
    registry.registerScreen(QStringLiteral("TFCaixaReceb"), [] { return new ChildScreen; });
    TFPedido* s = openScreen();
    dialogs.answer(false);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Concluir Pedido ?"));
    EXPECT_FALSE(stored("Select Concluido From Pedido Where Cod = :K", cod).toBoolean());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(registry.instance(QStringLiteral("TFCaixaReceb")));

    // A discount typed and not yet stored is stored with the conclusion.
    type(child(s, "RxDBCalcEdit2"), QStringLiteral("5"));
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_TRUE(stored("Select Concluido From Pedido Where Cod = :K", cod).toBoolean());
    EXPECT_EQ(storedMoney("Select VrDesconto From Pedido Where Cod = :K", cod), money("5,00"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("310,00"));
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 1).toNumber(), 7);
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 2).toNumber(), -1);
    EXPECT_TRUE(stored("Select EstoqMin From Produtos Where Reg = :K", 2).toBoolean());
    EXPECT_EQ(storedMoney("Select Sum(VrLuc) From PedidoItens Where CdPedido = :K", cod),
              money("135,00"));
    EXPECT_TRUE(s->TbPedido->isEmpty());
    EXPECT_TRUE(s->TbPedidoItens->isEmpty());
    EXPECT_DOUBLE_EQ(s->QryProdutos->isActive() ? 1 : 0, 1);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(child<QProgressBar>(s, "Gauge1")->isVisible());
    EXPECT_TRUE(registry.instance(QStringLiteral("TFCaixaReceb")));
}

TEST_F(PedidoTest, ARemovedItemLeavesTheTotalsUntilTheConclusionStoresThemAgain) {
    const std::int64_t cod = addOrder({{1, 2}, {2, 1}});
    db->execute(QStringLiteral("Update Pedido Set VrProdutos = 900000, VrTotal = 900000"));
    TFPedido* s = openScreen();
    QTest::keyClick(s, Qt::Key_F4);
    auto* grid = child<DBGrid>(s, "DBGrid5");
    clickLastRow(grid);
    dialogs.answer(false);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Tem Certeza Que Deseja Excluir Este Registro?"));
    EXPECT_EQ(s->TbPedidoItens->recordCount(), 2);
    dialogs.answer(true);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", cod).toInteger(), 1);
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("002"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), QStringLiteral("90,00"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("90,00"));

    QTest::keyClick(s, Qt::Key_F2);
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    EXPECT_EQ(storedMoney("Select VrProdutos From Pedido Where Cod = :K", cod), money("50,00"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("50,00"));
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 2).toNumber(), 5);
}

TEST_F(PedidoTest, AFailedConclusionLeavesTheScreenAndTheDataAsTheyWere) {
    const std::int64_t cod = addOrder({{1, 3}, {2, 1}});
    // The second product's stock value goes beyond the money range.
    db->execute(QStringLiteral("Update Produtos Set VrVenda = 9000000000000000000 Where Reg = 2"));
    TFPedido* s = openScreen();
    type(child(s, "RxDBCalcEdit2"), QStringLiteral("5"));  // a discount typed, not yet stored
    dialogs.answer(true);
    button(s, "ButConcluir")->click();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_FALSE(stored("Select Concluido From Pedido Where Cod = :K", cod).toBoolean());
    EXPECT_TRUE(stored("Select VrDesconto From Pedido Where Cod = :K", cod).isNull());
    EXPECT_DOUBLE_EQ(stored("Select QtdEstoque From Produtos Where Reg = :K", 1).toNumber(), 10);
    EXPECT_EQ(
        stored("Select count(*) From PedidoItens Where CdPedido = :K And BaixaEstoque = 1", cod)
            .toInteger(),
        0);
    EXPECT_EQ(s->TbPedido->recordCount(), 1);
    EXPECT_EQ(s->TbPedido->state(), Dataset::State::Edit);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("VrDesconto")).asMoney(), money("5"));
    EXPECT_EQ(s->TbPedidoItens->recordCount(), 2);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(child<QFrame>(s, "JvCaptionPanel1")->isVisible());
}

TEST_F(PedidoTest, ConclusionAsksForThePaymentMethodFirst) {
    // No method, a code of none, a method deleted since: the box shows nothing.
    for (const char* method : {"Null", "0", "1"}) {
        const std::int64_t cod = addOrder({{1, 1}});
        db->execute(
            QStringLiteral("Update Pedido Set CdFormaPagto = %1").arg(QLatin1String(method)));
        if (qstrcmp(method, "1") == 0) db->execute(QStringLiteral("Delete From FormaPagto"));
        dialogs.clear();
        TFPedido* s = openScreen();
        button(s, "ButConcluir")->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Qual a Forma de Pagamento?")})
            << method;
        EXPECT_TRUE(child(s, "DBLookupForPagto")->hasFocus()) << method;
        EXPECT_FALSE(stored("Select Concluido From Pedido Where Cod = :K", cod).toBoolean());
        s->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PedidoTest, ProductTabSearchesByNameAndIncludesItems) {
    const std::int64_t cod = addOrder({{1, 1}});
    TFPedido* s = openScreen();
    QTest::keyClick(s, Qt::Key_F3);
    auto* search = child<QLineEdit>(s, "Edit1");
    // The % typed is an ordinary character; an empty text lists every product.
    const struct {
        const char* text;
        const char* button;
        int count;
    } cases[] = {{"100%", "Button1", 1}, {"%", "Button1", 1},    {"ch", "Button1", 1},
                 {"ma", "Button3", 1},   {"", "Button3", 4},     {"", "Button1", 4},
                 {"_", "Button1", 0},    {"fenda", "Button3", 0}};
    for (const auto& c : cases) {
        retype(search, QString::fromLatin1(c.text));
        push(s, c.button)->click();
        EXPECT_EQ(s->QryProdutos->recordCount(), c.count) << c.text << " " << c.button;
    }
    // Leaving the tab lists every product again.
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(s->QryProdutos->recordCount(), 4);
    QTest::keyClick(s, Qt::Key_F3);

    // "Localizar" moves to the nearest name and hides nothing.
    typeText(child(s, "Edit5"), QStringLiteral("d"));
    EXPECT_EQ(s->QryProdutos->field(QStringLiteral("Nome")).asString(), u8("Martelo 500g"));
    EXPECT_EQ(s->QryProdutos->recordCount(), 4);

    // Including with no quantity is refused; then the product joins the order.
    clickRowWhere(child<DBGrid>(s, "DBGrid2"), *s->QryProdutos, "Cod", Value::integer(103));
    push(s, "Button4")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Qual a quantidade?"));
    type(child(s, "CurrencyEdit1"), QStringLiteral("2"));
    EXPECT_EQ(child<CurrencyEdit>(s, "CurrencyEdit2")->value(), 37.8L);
    push(s, "Button4")->click();
    const std::int64_t item =
        stored("Select Max(Cod) From PedidoItens Where CdPedido = :K", cod).toInteger();
    EXPECT_EQ(stored("Select CdItem From PedidoItens Where Cod = :K", item).toInteger(), 3);
    EXPECT_TRUE(stored("Select CdFatric From PedidoItens Where Cod = :K", item).isNull());
    EXPECT_EQ(storedMoney("Select VrTotal From PedidoItens Where Cod = :K", item), money("37,80"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("62,80"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("002"));
    EXPECT_EQ(child<CurrencyEdit>(s, "CurrencyEdit1")->value(), 0);

    // The same product again: nothing added, the list shows its item.
    clickRowWhere(child<DBGrid>(s, "DBGrid2"), *s->QryProdutos, "Cod", Value::integer(101));
    type(child(s, "CurrencyEdit1"), QStringLiteral("1"));
    push(s, "Button4")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Produto já cadastrado neste pedido!"));
    EXPECT_EQ(s->TbPedidoItens->field(QStringLiteral("CdItem")).asInteger(), 1);
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", cod).toInteger(), 2);
}

TEST_F(PedidoTest, RemovingAQuoteTakesTwoClicksPerVisitOfTheTab) {
    const std::int64_t first = addOrder({{1, 1}, {2, 1}});
    const std::int64_t second = addOrder({{3, 1}});
    TFPedido* s = openScreen();
    QTest::keyClick(s, Qt::Key_F4);
    auto* remove = push(s, "Button9");
    remove->click();
    EXPECT_EQ(dialogs.lastText(), u8("Aqui você remove o Orçamento!"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 2);

    dialogs.answer(false);
    remove->click();
    EXPECT_EQ(dialogs.lastText(), u8("Tem Certeza Que deseja Excluir Este Orçamento?"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 2);
    dialogs.answer(true);
    remove->click();
    EXPECT_TRUE(stored("Select count(*) From Pedido Where Cod = :K", first).toInteger() == 0);
    EXPECT_EQ(stored("Select count(*) From PedidoItens Where CdPedido = :K", first).toInteger(), 0);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("Cod")).asInteger(), second);
    EXPECT_EQ(s->TbPedidoItens->recordCount(), 1);

    // A new visit of the tab needs two clicks again.
    QTest::keyClick(s, Qt::Key_F2);
    QTest::keyClick(s, Qt::Key_F4);
    dialogs.clear();
    remove->click();
    EXPECT_EQ(dialogs.lastText(), u8("Aqui você remove o Orçamento!"));
    EXPECT_EQ(stored("Select count(*) From Pedido Where Cod = :K", second).toInteger(), 1);
}

TEST_F(PedidoTest, CustomerSearchInEachModeWithTheTextAsItIs) {
    TFPedido* s = openScreen();
    QTest::keyClick(s, Qt::Key_F5);
    auto* text = child<QLineEdit>(s, "Edit4");
    auto* counter = child<QLabel>(s, "Panel2");
    EXPECT_FALSE(s->QryClientes->isActive());
    EXPECT_EQ(counter->text(), QStringLiteral("000"));
    const struct {
        const char* text;
        int mode;  // Contenha, Primeira Letra, Última Letra, Exatamente
        QStringList names;
    } cases[] = {
        {"souza", 0, {"Ana Souza Lima", "Souza"}},
        {"souza", 1, {"Souza"}},
        {"lima", 2, {"Ana Souza Lima"}},
        {"souza", 3, {"Ana Souza Lima"}},  // a word among others, not the whole name
        {"50%", 0, {"Loja 50% Off"}},
        {"%", 1, {}},
        {"d'Água", 0, {u8("Bar d'Água")}},
    };
    for (const auto& c : cases) {
        child<QRadioButton>(s, QStringLiteral("RadioGroup1_%1").arg(c.mode).toLatin1().constData())
            ->click();
        retype(text, u8(c.text));
        push(s, "BitBtn1")->click();
        QStringList found;
        for (int row = 0; row < s->QryClientes->recordCount(); ++row)
            found << s->QryClientes
                         ->valueAt(row, s->QryClientes->fieldIndex(QStringLiteral("Nome")))
                         .toText();
        EXPECT_EQ(found, c.names) << c.text << " mode " << c.mode;
        EXPECT_EQ(counter->text(),
                  QStringLiteral("%1").arg(c.names.size(), 3, 10, QLatin1Char('0')));
    }
    // Another column.
    db->execute(QStringLiteral("Update Clientes Set Fone = '3344-5566' Where Cod = 2"));
    chooseByKeys(child<QComboBox>(s, "ComboBox1"), QStringLiteral("Fone"));
    child<QRadioButton>(s, "RadioGroup1_0")->click();
    retype(text, QStringLiteral("44-55"));
    push(s, "BitBtn1")->click();
    ASSERT_EQ(s->QryClientes->recordCount(), 1);

    // "Todo Cadastro" lists everyone and leaves the counter.
    push(s, "BitBtn2")->click();
    EXPECT_EQ(s->QryClientes->recordCount(), 6);
    EXPECT_EQ(counter->text(), QStringLiteral("001"));

    // "Pedido": a new order for the customer of the grid's row, on tab 1.
    clickRowWhere(child<DBGrid>(s, "DBGrid6"), *s->QryClientes, "Nome",
                  Value::text(QStringLiteral("Souza")));
    push(s, "Button6")->click();
    EXPECT_EQ(child<QTabWidget>(s, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(s->TbPedido->state(), Dataset::State::Insert);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("CdCliente")).asInteger(), 4);
    EXPECT_EQ(s->TbPedido->field(QStringLiteral("DataVecto")).asDateTime().date(),
              QDate::currentDate());
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Pedido")).toInteger(), 0);
}

TEST_F(PedidoTest, ListingIsShownOnTabFiveAndPrintedAfterTheQuestion) {
    addOrder({{1, 1.5}, {2, 2}});
    TFPedido* s = openScreen();
    button(s, "ToolButton1")->click();
    EXPECT_EQ(child<QTabWidget>(s, "PageControl1")->currentIndex(), 4);
    const QStringList lines =
        child<QPlainTextEdit>(s, "RichEdit1")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 15);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("O R C A M E N T O      -     Numero: 1/00001")))
        << lines[1].toStdString();
    EXPECT_EQ(lines[11].size(), 80);
    EXPECT_TRUE(lines[6].contains(QStringLiteral("Dinheiro")));

    QTest::keyClick(s, Qt::Key_F2);
    dialogs.answer(false);
    button(s, "ButPrint")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deseja Imprimir Este Pedido?"));
    dialogs.answer(true);
    button(s, "ButPrint")->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("print"));
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("PEDIDO"));
    EXPECT_TRUE(child<QPlainTextEdit>(s, "RichEdit1")
                    ->toPlainText()
                    .contains(QStringLiteral("O R C A M E N T  O")));

    push(s, "Button7")->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("preview"));
}

TEST_F(PedidoTest, AnOrderPaidByPixShowsAndPrintsItsCode) {
    const std::int64_t pix =
        db->insert(QStringLiteral("FormaPagto"),
                   {{QStringLiteral("CdTipo"), Value::integer(1)},
                    {QStringLiteral("Nome"), Value::text(QStringLiteral("PIX"))}});
    db->insert(QStringLiteral("ConfigPix"),
               {{QStringLiteral("Chave"), Value::text(QStringLiteral("12345678909"))},
                {QStringLiteral("Nome"), Value::text(QStringLiteral("Ferragens Lima"))},
                {QStringLiteral("Cidade"), Value::text(QStringLiteral("Campinas"))},
                {QStringLiteral("CdFormaPagto"), Value::integer(pix)}});
    const std::int64_t order = addOrder({{1, 2}});
    db->execute(QStringLiteral("Update Pedido Set CdFormaPagto = :m, VrTotal = :t Where Cod = :c"),
                {{QStringLiteral("m"), Value::integer(pix)},
                 {QStringLiteral("t"), Value::money(money("50,00"))},
                 {QStringLiteral("c"), Value::integer(order)}});
    // What the code holds: the shop, 50,00 and the order's number.
    const QString code = orderPixCode(db.connection(), order);
    ASSERT_TRUE(code.contains(QStringLiteral("540550.00"))) << code.toStdString();
    ASSERT_TRUE(code.contains(QStringLiteral("0511PEDIDO00001"))) << code.toStdString();
    const auto blankless = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QTemporaryDir dir;
    const auto textOf = [&](PageSource& pages) {
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        EXPECT_TRUE(pages.renderToPdf(pdf));
        return test::pdfText(pdf);
    };

    TFPedido* s = openScreen();
    button(s, "ToolButton1")->click();
    EXPECT_TRUE(child<QPlainTextEdit>(s, "RichEdit1")
                    ->toPlainText()
                    .contains(QStringLiteral("Pague com PIX - copia e cola:")));
    EXPECT_TRUE(child<QLabel>(s, "PixQr")->isVisible());

    QString printed, previewed;
    dialogs.onPrint = [&](PageSource& pages) { printed = textOf(pages); };
    dialogs.onPreview = [&](PageSource& pages) { previewed = textOf(pages); };
    dialogs.answer(true);
    button(s, "ButPrint")->click();
    EXPECT_TRUE(blankless(printed).contains(blankless(code))) << printed.toStdString();
    push(s, "Button7")->click();
    EXPECT_TRUE(previewed.contains(QStringLiteral("Pague com PIX"))) << previewed.toStdString();
    EXPECT_TRUE(blankless(previewed).contains(blankless(code)));
}

TEST_F(PedidoTest, TheMenuItemAndTheSalesToolButtonOpenTheScreen) {
    registry.closeAll();
    test::MenuHarness harness(tab, {registerSalesScreens});
    ASSERT_TRUE(harness.exposed());
    QAction* item = harness.menu().action(QStringLiteral("Pedidos1"));
    QToolButton* tool = harness.menu().toolButton(QStringLiteral("ToolButton7"));
    ASSERT_TRUE(item && tool);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(tool->isEnabled());
    tool->click();
    EXPECT_TRUE(qobject_cast<TFPedido*>(harness.registry().instance(QStringLiteral("TFPedido"))));
}

}  // namespace
