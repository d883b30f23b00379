// The search boxes of the order screen, the stock screen, the product query
// and the contact book: typing a name and Enter shows the matching rows, the
// box keeping the focus and what was typed. The order's customer drop-down
// takes a typed search besides its list.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "area_screens.h"
#include "child_screen.h"
#include "db_lookup_combo_box.h"
#include "menu_harness.h"
#include "screen_names.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

class SearchBoxes : public ::testing::Test {
  protected:
    SearchBoxes() {
        for (const char* name :
             {"Alicate Universal", "Martelo 500g", "Marreta 1kg", "Trena 5m", "Chave de Fenda"})
            db->execute(QStringLiteral("Insert Into Produtos (Cod, Nome, Ativo) Values "
                                       "((Select count(*) + 1 From Produtos), :n, 1)"),
                        {{QStringLiteral("n"), Value::text(u8(name))}});
        for (const char* name : {"Maria Aparecida", "José da Silva", "Silvana Souza", "Bruno"})
            db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values (:n, 1)"),
                        {{QStringLiteral("n"), Value::text(u8(name))}});
        for (const char* name : {"CASA SILVA LTDA", "FERRAGENS NORTE", "SILVA PEÇAS"})
            db->execute(QStringLiteral("Insert Into Contatos (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(u8(name))}});
    }
    ~SearchBoxes() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChildScreen* open(const QString& name) {
        ChildScreen* s = harness->registry().open(name);
        EXPECT_TRUE(s) << name.toStdString();
        if (s) activate(&harness->menu());
        return s;
    }
    // Shows the tab page that holds the box, as a click on its tab does.
    static void showPageOf(QWidget* box) {
        for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
                    clickTab(tabs, tabs->indexOf(w));
    }
    static QStringList names(Dataset& rows) {
        QStringList out;
        const int nome = rows.fieldIndex(QStringLiteral("Nome"));
        for (int row = 0; row < rows.recordCount(); ++row) out << rows.valueAt(row, nome).toText();
        return out;
    }

    TestDatabase db;
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    std::unique_ptr<MenuHarness> harness = std::make_unique<MenuHarness>(
        tab, std::initializer_list<MenuHarness::Registration>{registerAreaScreens});
};

TEST_F(SearchBoxes, EnterRunsTheSearchOfTheBox) {
    // A list search shows the rows whose name contains the text; a jump box
    // ("Localizar", "Nome ?") moves the list to the first name at or after it.
    const struct {
        const QString& screen;
        const char* box;
        const char* typed;
        const char* rows;  // the dataset the box searches
        QStringList shown;
        const char* current;
    } boxes[] = {
        {screen::TFPedido, "Edit1", "mar", "QryProdutos", {"Marreta 1kg", "Martelo 500g"}, nullptr},
        {screen::TFPedido, "Edit5", "tre", "QryProdutos", {}, "Trena 5m"},
        {screen::TFPedido,
         "Edit4",
         "silva",
         "QryClientes",
         {u8("José da Silva"), "Silvana Souza"},
         nullptr},
        {screen::TFEstoque,
         "Edit1",
         "mar",
         "QryProdutos",
         {"Marreta 1kg", "Martelo 500g"},
         nullptr},
        {screen::TFEstoque, "Edit3", "tre", "QryProdutos", {}, "Trena 5m"},
        {screen::TFProdutosCons,
         "Edit3",
         "mar",
         "QryProdutos",
         {"Marreta 1kg", "Martelo 500g"},
         nullptr},
        {screen::TFProdutosCons, "Edit2", "tre", "QryProdutos", {}, "Trena 5m"},
        {screen::TFContatos,
         "Edit1",
         "SILVA",
         "QryPesq",
         {"CASA SILVA LTDA", u8("SILVA PEÇAS")},
         nullptr},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.screen.toStdString() + " " + b.box);
        ChildScreen* s = open(b.screen);
        ASSERT_TRUE(s);
        auto* box = child<QLineEdit>(s, b.box);
        auto* rows = child<Dataset>(s, b.rows);
        ASSERT_TRUE(box && rows);
        showPageOf(box);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, b.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QString::fromLatin1(b.typed));
        if (b.current)
            EXPECT_EQ(rows->field(QStringLiteral("Nome")).asString(), u8(b.current));
        else
            EXPECT_EQ(names(*rows), b.shown);
        s->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(SearchBoxes, TheOrdersCustomerIsFoundByAnyPartOfTheName) {
    ChildScreen* s = open(screen::TFPedido);
    ASSERT_TRUE(s);
    child<QToolButton>(s, "ButPedido")->click();
    auto* orders = child<Dataset>(s, "TbPedido");
    ASSERT_TRUE(orders && orders->isEditing());
    auto* customer = child<DBLookupComboBox>(s, "DBLookupCliente1");
    customer->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(customer, "silva");
    QAbstractItemView* offered = customer->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered->isVisible(); }));
    QStringList names;
    for (int row = 0; row < offered->model()->rowCount(); ++row)
        names << offered->model()->index(row, 0).data().toString();
    EXPECT_EQ(names, (QStringList{u8("José da Silva"), QStringLiteral("Silvana Souza")}));
    QTest::mouseClick(offered->viewport(), Qt::LeftButton, {},
                      offered->visualRect(offered->model()->index(0, 0)).center());
    EXPECT_FALSE(offered->isVisible());
    EXPECT_EQ(orders->field(QStringLiteral("CdCliente")).asInteger(), 2);
    EXPECT_EQ(customer->currentText(), u8("José da Silva"));
    EXPECT_TRUE(customer->hasFocus());
}

}  // namespace
