#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QToolButton>

#include "background_area.h"
#include "currency_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "menu_harness.h"
#include "payables_screens.h"
#include "plus_label.h"
#include "query.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "shell_settings.h"
#include "stock_screens.h"
#include "stock_test_util.h"
#include "tab.h"
#include "test_database.h"
#include "tf_menu.h"
#include "tf_produtos.h"
#include "widget_find.h"

using namespace morven;
using morven::test::activityLines;
using morven::test::child;
using morven::test::retype;
using morven::test::typeText;
using morven::test::u8;

namespace {

class ProdutosTest : public ::testing::Test {
  protected:
    ProdutosTest() {
        exec("Insert Into ProdutosTipo (Nome) Values ('Ferramentas')");
        exec("Insert Into ProdutosFabric (Nome) Values ('Tramontina')");
        exec("Insert Into ProdutosFabric (Nome) Values ('Vonder')");
        exec("Insert Into Cedente (Nome, Ativo, Fornecedor) Values ('Distribuidora Sul', 1, 1)");
        exec("Insert Into Cedente (Nome, Ativo, Fornecedor) Values ('Imobiliária Centro', 1, 0)");
        struct Product {
            int cod;
            const char* name;
            const char* unit;
            double stock, minimum;
        } products[] = {
            {60, "Parafuso Sextavado", "CX", 30, 5}, {20, "Cabo Flexível 2,5mm", "M", 100, 10},
            {10, "Alicate Universal", "UN", 12, 2},  {30, "Cadeado 40mm", "UN", 4, 1},
            {50, "Ímã de Neodímio", "UN", 8, 2},     {40, "Escada 5 Degraus", "UN", 3, 1},
        };
        for (const Product& p : products)
            db->execute(
                QStringLiteral(
                    "Insert Into Produtos (Cod, Nome, Unid, QtdEstoque, QtdEstoqMin, EstoqMin, "
                    "CdFabricante, CdFornecedor, VrVenda, Ativo) "
                    "Values (:Cod, :Nome, :Unid, :Qtd, :Min, 0, 1, 1, 259000, 1)"),
                {{QStringLiteral("Cod"), Value::integer(p.cod)},
                 {QStringLiteral("Nome"), Value::text(u8(p.name))},
                 {QStringLiteral("Unid"), Value::text(u8(p.unit))},
                 {QStringLiteral("Qtd"), Value::real(p.stock)},
                 {QStringLiteral("Min"), Value::real(p.minimum)}});
        registerPayablesScreens(registry, tab);
        registerStockScreens(registry, tab);
    }

    ~ProdutosTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void exec(const char* sql) { db->execute(u8(sql)); }
    Value stored(const char* column, int cod) {
        return db->scalar(
            QStringLiteral("Select %1 From Produtos Where Cod = :Cod").arg(QLatin1String(column)),
            {{QStringLiteral("Cod"), Value::integer(cod)}});
    }

    TFProdutos* openScreen() {
        auto* s = qobject_cast<TFProdutos*>(registry.open(QStringLiteral("TFProdutos")));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        s->activateWindow();
        return s;
    }
    static QToolButton* button(QWidget* s, const char* name) { return child<QToolButton>(s, name); }
    static int rowOf(TFProdutos* s, const char* name) {
        for (int row = 0; row < s->QryProdutos->recordCount(); ++row)
            if (s->QryProdutos->valueAt(row, s->QryProdutos->fieldIndex(QStringLiteral("Nome")))
                    .toText() == u8(name))
                return row;
        ADD_FAILURE() << name;
        return -1;
    }
    static void load(TFProdutos* s, const char* name) {
        test::doubleClickRow(child<DBGrid>(s, "DBGrid1"), rowOf(s, name));
        ASSERT_EQ(s->QryCad->state(), Dataset::State::Edit) << name;
    }
    static QString current(TFProdutos* s) {
        return s->QryProdutos->field(QStringLiteral("Nome")).asString();
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

TEST_F(ProdutosTest, NewProductStartsActiveWithMinimumStockOneAndJoinsTheList) {
    TFProdutos* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Cadastro de Produtos"));
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("6"));
    EXPECT_EQ(current(s), QStringLiteral("Alicate Universal"));
    auto* grid = child<DBGrid>(s, "DBGrid1");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("Tramontina"));
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QStringLiteral("Distribuidora Sul"));

    // Nothing is typed into the edit set before New.
    auto* name = child<DBEdit>(s, "DBEdit4");
    name->setFocus();
    QTest::keyClicks(name, "abc");
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Browse);
    EXPECT_FALSE(button(s, "ButSalvar")->isEnabled());

    button(s, "ButNovo")->click();
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Insert);
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit2")->hasFocus());
    EXPECT_FALSE(button(s, "ButNovo")->isEnabled());
    EXPECT_TRUE(button(s, "ButSalvar")->isEnabled());
    EXPECT_TRUE(button(s, "ButCancelar")->isEnabled());
    EXPECT_EQ(child<CurrencyEdit>(s, "RxDBCalcEdit1")->text(), QStringLiteral("1,00"));
    EXPECT_EQ(name->maxLength(), 50);
    EXPECT_EQ(child<DBEdit>(s, "DBEdit3")->maxLength(), 5);

    QTest::keyClicks(child<DBEdit>(s, "DBEdit2"), "70");
    retype(name, QStringLiteral("Martelo de Unha"));
    retype(child<DBEdit>(s, "DBEdit3"), QStringLiteral("UN"));
    for (auto [box, letter] : {std::pair{"DBLookupComboBox1", 'F'},
                               {"DBLookupComboBox2", 'V'},
                               {"DBLookupComboBox3", 'D'}}) {
        auto* combo = child<DBLookupComboBox>(s, box);
        combo->setFocus();
        QTest::keyClick(combo, letter);
    }
    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();

    EXPECT_EQ(stored("Nome", 70).toText(), QStringLiteral("Martelo de Unha"));
    EXPECT_TRUE(stored("Ativo", 70).toBoolean());
    EXPECT_EQ(stored("QtdEstoqMin", 70).toNumber(), 1);
    EXPECT_EQ(stored("CdTipo", 70).toInteger(), 1);
    EXPECT_EQ(stored("CdFabricante", 70).toInteger(), 2);
    EXPECT_EQ(stored("CdFornecedor", 70).toInteger(), 1);
    for (const char* untouched :
         {"QtdEstoque", "VrVenda", "VrMinimo", "VrTotal", "QtdUltCp", "VrUltCp", "DataUltCp"})
        EXPECT_TRUE(stored(untouched, 70).isNull()) << untouched;
    // No stock against a minimum of 1: the product is below its minimum.
    EXPECT_TRUE(stored("EstoqMin", 70).toBoolean());

    // The list is read again and shows the new product, and the other
    // screens are told to reload their product lists.
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Browse);
    EXPECT_TRUE(button(s, "ButNovo")->isEnabled());
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("7"));
    EXPECT_EQ(current(s), QStringLiteral("Martelo de Unha"));
    EXPECT_EQ(grid->currentIndex().row(), s->QryProdutos->recNo() - 1);
    EXPECT_TRUE(grid->hasFocus());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<ChangeSet>().tables(), QStringList{QStringLiteral("Produtos")});
}

TEST_F(ProdutosTest, SaveIsRefusedWithoutNameOrWithTheCodeOfAnotherProduct) {
    TFProdutos* s = openScreen();
    auto* code = child<DBEdit>(s, "DBEdit2");
    auto* name = child<DBEdit>(s, "DBEdit4");
    button(s, "ButNovo")->click();
    QTest::keyClicks(code, "30");
    retype(name, QStringLiteral("Cadeado 50mm"));
    button(s, "ButSalvar")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Já consta um produto com este código!\n\nCadeado 40mm"));
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Insert);
    EXPECT_TRUE(code->hasFocus());

    retype(code, QStringLiteral("31"));
    retype(name, QString());
    dialogs.clear();
    button(s, "ButSalvar")->click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Nome")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Insert);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From Produtos")).toInteger(), 6);

    button(s, "ButCancelar")->click();
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Browse);

    // A product saved under its own code is not a duplicate of itself.
    load(s, "Cadeado 40mm");
    dialogs.clear();
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Browse);
}

TEST_F(ProdutosTest, ACodeThatSlipsPastTheCheckGetsTheSameMessage) {
    // Another copy waits for the save's transaction, so the code is checked
    // again by the unique index only when a row slips in within it; the index's
    // refusal gets the screen's own message and nothing is stored.
    TFProdutos* s = openScreen();
    button(s, "ButNovo")->click();
    QTest::keyClicks(child<DBEdit>(s, "DBEdit2"), "70");
    retype(child<DBEdit>(s, "DBEdit4"), QStringLiteral("Martelo de Unha"));
    auto screenHook = s->QryCad->beforePost;
    s->QryCad->beforePost = [&](Dataset& d) {
        tab.connection().execute(
            QStringLiteral("Insert Into Produtos (Cod, Nome) Values (70, 'Marreta')"));
        screenHook(d);
    };
    button(s, "ButSalvar")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Já consta um produto com este código!\n\nMarreta"));
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Insert);
    EXPECT_EQ(
        db->scalar(QStringLiteral("Select Count(*) From Produtos Where Cod = 70")).toInteger(), 0);
}

TEST_F(ProdutosTest, DoubleClickLoadsAProductAndAsksBeforeDroppingTypedChanges) {
    TFProdutos* s = openScreen();
    load(s, "Cabo Flexível 2,5mm");
    EXPECT_EQ(child<DBEdit>(s, "DBEdit4")->text(), u8("Cabo Flexível 2,5mm"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit1")->text(), stored("Reg", 20).toText());
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit2")->hasFocus());
    EXPECT_FALSE(button(s, "ButNovo")->isEnabled());

    retype(child<DBEdit>(s, "DBEdit3"), QStringLiteral("RL"));
    dialogs.answer(false);
    test::doubleClickRow(child<DBGrid>(s, "DBGrid1"), rowOf(s, "Cadeado 40mm"));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(s->QryCad->field(QStringLiteral("Unid")).asString(), QStringLiteral("RL"));

    dialogs.answer(true);
    test::doubleClickRow(child<DBGrid>(s, "DBGrid1"), rowOf(s, "Cadeado 40mm"));
    EXPECT_EQ(s->QryCad->field(QStringLiteral("Nome")).asString(), QStringLiteral("Cadeado 40mm"));
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Edit);
    EXPECT_EQ(stored("Unid", 20).toText(), QStringLiteral("M"));

    // Nothing typed: the next product is loaded without a question.
    dialogs.clear();
    test::doubleClickRow(child<DBGrid>(s, "DBGrid1"), rowOf(s, "Alicate Universal"));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(s->QryCad->field(QStringLiteral("Nome")).asString(),
              QStringLiteral("Alicate Universal"));
}

TEST_F(ProdutosTest, TypingANamePositionsTheListAtTheFirstNameAtOrAfterIt) {
    TFProdutos* s = openScreen();
    auto* grid = child<DBGrid>(s, "DBGrid1");
    auto* name = child<DBEdit>(s, "DBEdit4");
    button(s, "ButNovo")->click();
    const std::pair<const char*, const char*> cases[] = {
        {"CA", "Cabo Flexível 2,5mm"},    {"cad", "Cadeado 40mm"},
        {"cadeado 40MM", "Cadeado 40mm"},  // an equal name is at or after itself
        {"Cz", "Escada 5 Degraus"},        // nothing between: the next name
        {"i", "Ímã de Neodímio"},          // accented letters next to their base letter
        {"zzz", "Parafuso Sextavado"},     // after every name: the last one
        {"", "Parafuso Sextavado"},        // an empty box leaves the list where it is
    };
    for (auto [typed, expected] : cases) {
        retype(name, u8(typed));
        EXPECT_EQ(current(s), u8(expected)) << typed;
        EXPECT_EQ(grid->currentIndex().row(), s->QryProdutos->recNo() - 1) << typed;
    }
    EXPECT_EQ(s->QryProdutos->recordCount(), 6);  // positioned, not filtered
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Insert);
}

TEST_F(ProdutosTest, MinimumStockSetsTheLowStockFlagAndLeavesTheStockAlone) {
    TFProdutos* s = openScreen();
    auto* minimum = child<CurrencyEdit>(s, "RxDBCalcEdit1");
    load(s, "Cadeado 40mm");  // stock 4, minimum 1
    // Meanwhile an order concluded on another screen took two padlocks.
    exec("Update Produtos Set QtdEstoque = 2, VrTotal = 51800 Where Cod = 30");
    retype(minimum, QStringLiteral("3"));
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(stored("QtdEstoqMin", 30).toNumber(), 3);
    EXPECT_EQ(stored("QtdEstoque", 30).toNumber(), 2);
    EXPECT_EQ(stored("VrTotal", 30).toMoney().units(), 51800);  // money in 1/10000
    EXPECT_TRUE(stored("EstoqMin", 30).toBoolean());

    load(s, "Cadeado 40mm");
    retype(minimum, QStringLiteral("2"));  // equal to the stock: not below it
    button(s, "ButSalvar")->click();
    EXPECT_FALSE(stored("EstoqMin", 30).toBoolean());

    load(s, "Cadeado 40mm");
    retype(minimum, QStringLiteral("-1"));
    button(s, "ButSalvar")->click();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(stored("QtdEstoqMin", 30).toNumber(), 2);
    EXPECT_EQ(s->QryCad->state(), Dataset::State::Edit);
    EXPECT_TRUE(minimum->hasFocus());
}

TEST_F(ProdutosTest, AChangedMinimumStockGoesToTheActivityLogWithTheSave) {
    test::LoggedIn ana("ana");
    TFProdutos* s = openScreen();
    load(s, "Cadeado 40mm");  // stock 4, minimum 1
    // A sale elsewhere is no change made here.
    exec("Update Produtos Set QtdEstoque = 2, VrTotal = 51800 Where Cod = 30");
    retype(child(s, "RxDBCalcEdit1"), QStringLiteral("3"));
    button(s, "ButSalvar")->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    const QStringList logged{u8("ana|Estoque alterado|%1|Cadeado 40mm (cód. 30): estoque mínimo "
                                "de 1,00 para 3,00")
                                 .arg(stored("Reg", 30).toText())};
    EXPECT_EQ(activityLines(tab.connection()), logged);

    // The name alone is no price nor stock.
    load(s, "Cadeado 40mm");
    retype(child(s, "DBEdit4"), QStringLiteral("Cadeado 40 mm"));
    button(s, "ButSalvar")->click();
    EXPECT_EQ(stored("Nome", 30).toText(), QStringLiteral("Cadeado 40 mm"));
    EXPECT_EQ(activityLines(tab.connection()), logged);
}

TEST_F(ProdutosTest, PlusLabelsOpenTheRegistersAndTheListsFollowChangesMadeElsewhere) {
    TFProdutos* s = openScreen();
    const std::pair<const char*, const char*> labels[] = {
        {"Label3", "TFEstoqueTipo"}, {"Label17", "TFFabricante"}, {"Label13", "TFPagtoCedente"}};
    for (auto [label, screen] : labels) {
        auto* plus = child<PlusLabel>(s, label);
        EXPECT_EQ(plus->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(plus, Qt::LeftButton);
        EXPECT_TRUE(registry.instance(QString::fromLatin1(screen))) << screen;
    }

    // A supplier created in the creditor register can be chosen as soon as
    // it is saved.
    ChildScreen* creditors = registry.instance(QStringLiteral("TFPagtoCedente"));
    auto* creditorBar = child<DBNavigator>(creditors, "DBNavigator1");
    creditorBar->button(DBNavigator::Insert)->click();
    typeText(child(creditors, "DbEditCedente"), QStringLiteral("Ferragens Norte"));
    child<QCheckBox>(creditors, "DBCheckBox2")->click();
    creditorBar->button(DBNavigator::Post)->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(s->QryFornec->recordCount(), 2);
    creditors->closeScreen();
    auto* suppliers = child<DBLookupComboBox>(s, "DBLookupComboBox3");
    EXPECT_GE(suppliers->findText(QStringLiteral("Ferragens Norte")), 0);

    // Products saved by another screen join the list, which stays on its row.
    child<DBNavigator>(s, "DBNavigator1")->button(DBNavigator::Last)->click();
    exec("Insert Into Produtos (Cod, Nome, Ativo) Values (80, 'Trena 5m', 1)");
    tab.notices().checkNow();  // the look the program takes at its next idle moment
    EXPECT_EQ(child<QLabel>(s, "Panel1")->text(), QStringLiteral("7"));
    EXPECT_EQ(current(s), QStringLiteral("Parafuso Sextavado"));
}

TEST_F(ProdutosTest, EscWhileInsertingClosesTheScreenAndDropsTheNewProduct) {
    QPointer<TFProdutos> s = openScreen();
    button(s, "ButNovo")->click();
    auto* name = child<DBEdit>(s, "DBEdit4");
    retype(name, QStringLiteral("Rascunho"));
    dialogs.answer(true);
    QTest::keyClick(name, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastText(), u8("Descartar as alterações não gravadas?"));
    EXPECT_TRUE(s.isNull());
    EXPECT_FALSE(registry.instance(QStringLiteral("TFProdutos")));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From Produtos")).toInteger(), 6);
}

TEST_F(ProdutosTest, TheMenuItemOpensTheRegisterOnce) {
    test::MenuHarness harness(tab, {registerStockScreens});
    ASSERT_TRUE(harness.exposed());
    QAction* item = harness.menu().action(QStringLiteral("Produtos1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    QList<QMdiSubWindow*> windows = harness.menu().area()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(qobject_cast<TFProdutos*>(windows[0]->widget()));
}

}  // namespace
