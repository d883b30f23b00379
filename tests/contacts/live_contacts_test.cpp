// The open contacts, tasks and staff screens show what is stored: what
// another screen saves at once, what another workstation saves at the
// program's next look.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "child_screen.h"
#include "contacts_screens.h"
#include "currency_edit.h"
#include "dates.h"
#include "db_masked_date_time_edit.h"
#include "db_navigator.h"
#include "query.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"
#include "tf_cons_tarefa_pgto.h"
#include "tf_contatos.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using morven::test::chooseByKeys;
using morven::test::clickTab;
using morven::test::retype;
using morven::test::typeText;
using morven::test::u8;

namespace {

class LiveContactsTest : public ::testing::Test {
  protected:
    LiveContactsTest() {
        exec("Insert Into ContatosAtiv (Nome) Values ('Pintor')");
        exec("Insert Into Contatos (Nome, CdAtividade) Values ('Casa Silva Ltda', 1)");
        exec("Insert Into Conta1 (Nome, CdTipo) Values ('Receitas', 1)");
        exec(
            "Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Ativo) "
            "Values ('Paulo Lima', 'Paulo', 1, 1, 1)");
        registerContactsScreens(registry, tab);
    }
    ~LiveContactsTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void exec(const char* sql) { db->execute(u8(sql)); }
    template <class T = ChildScreen>
    T* open(const char* className) {
        auto* s = qobject_cast<T*>(registry.open(QString::fromLatin1(className)));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s)) << className;
        return s;
    }
    static QString text(QObject* screen, const char* box) {
        return child<QLineEdit>(screen, box)->text();
    }
    // The rows a grid or a drop-down of a screen offers.
    static int rows(QObject* screen, const char* name) {
        QWidget* w = child(screen, name);
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view->model()->rowCount();
        if (auto* box = qobject_cast<QComboBox*>(w)) return box->count();
        ADD_FAILURE() << name << " lists nothing";
        return -1;
    }
    // The look the program takes at its next idle moment for what other
    // copies stored.
    void look() { tab.notices().checkNow(); }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

TEST_F(LiveContactsTest, ContactsSavedHereOrElsewhereJoinTheBookItsSearchesAndCounters) {
    auto* s = open<TFContatos>("TFContatos");
    // A general search for SILVA and the contacts of the painters.
    auto* pages = child<QTabWidget>(s, "PageControl1");
    clickTab(pages, 1);
    typeText(child(s, "Edit1"), QStringLiteral("SILVA"));
    child<QPushButton>(s, "BitBtn1")->click();
    ASSERT_EQ(text(s, "EditContPesq"), QStringLiteral("1"));
    clickTab(pages, 2);
    chooseByKeys(child<QComboBox>(s, "DBLookupComboBox2"), QStringLiteral("Pintor"));
    ASSERT_EQ(text(s, "EditContAtiv"), QStringLiteral("1"));

    // Another workstation stores a painter named Silva and a new activity.
    exec("Insert Into Contatos (Nome, CdAtividade) Values ('Silva Peças', 1)");
    exec("Insert Into ContatosAtiv (Nome) Values ('Serralheiro')");
    look();
    for (const char* counter : {"EditCont", "EditContLista", "EditContPesq", "EditContAtiv"})
        EXPECT_EQ(text(s, counter), QStringLiteral("2")) << counter;
    EXPECT_EQ(rows(s, "DBGrid1"), 2);
    EXPECT_EQ(rows(s, "DBGrid2"), 2);
    for (const char* box : {"DBLookupComboBox1", "DBLookupComboBox2"})
        EXPECT_GE(child<QComboBox>(s, box)->findText(QStringLiteral("Serralheiro")), 0) << box;

    // A contact saved through the navigator joins the search it matches.
    child<DBNavigator>(s, "DBNavigator1")->button(DBNavigator::Insert)->click();
    typeText(child(s, "EditNome"), QStringLiteral("Silvana Reformas"));
    child<DBNavigator>(s, "DBNavigator1")->button(DBNavigator::Post)->click();
    ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(text(s, "EditCont"), QStringLiteral("3"));
    EXPECT_EQ(text(s, "EditContPesq"), QStringLiteral("3"));
    EXPECT_EQ(text(s, "EditContAtiv"), QStringLiteral("2"));  // not a painter
}

TEST_F(LiveContactsTest, ATaskAddedOrDoneShowsAtOnceInTheTaskScreenAndTheDueList) {
    auto* tasks = open("TFTarefas");
    auto* due = open<TFConsTarefaPgto>("TFConsTarefaPgto");
    const QDateTime today = Dates::make(Dates::today(), QTime(9, 0));
    auto dueTasks = [&] { return rows(due, "DBGrid1"); };
    struct Case {
        const char* where;
        std::function<void()> add, complete;
    } cases[] = {
        {"in the task screen",
         [&] {
             child<QToolButton>(tasks, "ToolButton1")->click();
             retype(child(tasks, "DBEdit1"), today.toString(QStringLiteral("ddMMyyyyHHmm")));
             retype(child(tasks, "DBEdit2"), QStringLiteral("Ligar para o contador"));
             child<QToolButton>(tasks, "ToolButton8")->click();
         },
         [&] {
             QTest::mouseClick(child(tasks, "Label4"), Qt::LeftButton);
             child<QToolButton>(tasks, "ToolButton8")->click();
         }},
        {"by another workstation",
         [&] {
             db->insert(QStringLiteral("Tarefas"),
                        {{QStringLiteral("Data"), Value::dateTime(today)},
                         {QStringLiteral("Descricao"), Value::text(QStringLiteral("Pagar a luz"))},
                         {QStringLiteral("Realizado"), Value::boolean(false)}});
             look();
         },
         [&] {
             exec("Update Tarefas Set Realizado = 1, DataOk = Data");
             look();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.add();
        ASSERT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(rows(tasks, "DBGrid1"), 1);
        EXPECT_EQ(dueTasks(), 1);
        c.complete();
        EXPECT_EQ(rows(tasks, "DBGrid1"), 0);
        EXPECT_EQ(dueTasks(), 0);
    }
}

TEST_F(LiveContactsTest, ListsFollowWhatAnotherWorkstationStores) {
    struct Case {
        const char* screen;
        const char* list;  // a grid or a drop-down
        const char* statement;
    } cases[] = {
        {"TFVendedor", "DBGrid1",
         "Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2) Values ('Rita', 'Rita', 1, 1)"},
        {"TFVendedor", "DBLookupConta1", "Insert Into Conta1 (Nome, CdTipo) Values ('Vendas', 2)"},
        {"TFContatos", "DBLookupComboBox3", "Insert Into Bairro (Nome) Values ('Centro')"},
        {"TFContatos", "DBLookupComboBox4",
         "Insert Into Cidade (Nome, CdEstado, UF) Values ('Campinas', 1, 'SP')"},
        {"TFConsTarefaPgto", "DBGrid2",
         "Insert Into Pagtos (Doc, Parcela, Valor, DataVcto, PgtoOk) "
         "Values ('NF 1', '1/1', 80, '2024-01-10 00:00:00', 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ChildScreen* s = open(c.screen);
        ASSERT_TRUE(s);
        const int before = rows(s, c.list);
        exec(c.statement);
        look();
        EXPECT_EQ(rows(s, c.list), before + 1);
    }
    auto* due =
        qobject_cast<TFConsTarefaPgto*>(registry.instance(QStringLiteral("TFConsTarefaPgto")));
    EXPECT_EQ(child<CurrencyEdit>(due, "CurrencyEdit1")->value(), 80);
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

}  // namespace
