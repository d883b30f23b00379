#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QToolButton>

#include "background_area.h"
#include "contacts_screens.h"
#include "db_check_box.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "menu_harness.h"
#include "plus_label.h"
#include "query.h"
#include "report_test_support.h"
#include "sales_screens.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "shell_settings.h"
#include "tab.h"
#include "tf_clientes.h"
#include "tf_menu.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using namespace morven::test;

namespace {

class ClientesTest : public ReportFixture {
  protected:
    ClientesTest() {
        for (const char* district : {"Centro", "Jardim América"})
            db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(u8(district))}});
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)"));
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Sorocaba', 25)"));
        registerContactsScreens(registry, tab);
        registerSalesScreens(registry, tab);
    }

    ~ClientesTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Three customers, one of them no longer active, added out of name order.
    void addShopCustomers() {
        addCustomers(
            {u8("Maria Aparecida Souza"), u8("João Batista Lima"), u8("Ana Paula Ribeiro")});
        db->execute(u8("Update Clientes Set Ativo = 0 Where Nome = 'João Batista Lima'"));
    }

    TFClientes* openScreen() {
        auto* s = qobject_cast<TFClientes*>(registry.open(QStringLiteral("TFClientes")));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        s->activateWindow();
        return s;
    }
    static QToolButton* button(QWidget* s, const char* name) { return child<QToolButton>(s, name); }
    qint64 customerCount() {
        return db->scalar(QStringLiteral("Select Count(*) From Clientes")).toInteger();
    }

    // Prints the list through the screen's button and returns the PDF.
    QString printList(TFClientes* s, const QString& file) {
        QString pdf;
        dialogs.onPreview = [&](PageSource& pages) { pdf = renderPdf(pages, file); };
        button(s, "ToolButton1")->click();
        EXPECT_FALSE(pdf.isEmpty());
        return pdf;
    }

    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

TEST_F(ClientesTest, NewCustomerIsActiveWithNoOtherDefaultAndIsKnownToOtherScreensAtOnce) {
    addShopCustomers();
    tab.TbClientes->open();  // as the order screen holds it
    TFClientes* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Clientes"));
    // Every customer by name, the inactive one too, numbers with four digits.
    ASSERT_EQ(s->QryClientes->recordCount(), 3);
    EXPECT_EQ(s->QryClientes->field(QStringLiteral("Nome")).asString(),
              QStringLiteral("Ana Paula Ribeiro"));
    EXPECT_EQ(child<DBEdit>(s, "DBEdit1")->text(), QStringLiteral("0003"));
    clickRow(child<DBGrid>(s, "DBGrid1"), 1);
    EXPECT_FALSE(child<DBCheckBox>(s, "DBCheckBox1")->isChecked());

    button(s, "ButNovo")->click();
    auto* name = child<DBEdit>(s, "DBEdit2");
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Insert);
    EXPECT_TRUE(child<DBCheckBox>(s, "DBCheckBox1")->isChecked());
    for (const QString& field : s->QryClientes->fieldNames()) {
        if (field == QStringLiteral("Ativo")) continue;
        EXPECT_TRUE(s->QryClientes->field(field).isNull()) << field.toStdString();
    }
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit1")->text().isEmpty());

    typeText(name, u8("Beatriz Conceição"));
    retype(child<DBEdit>(s, "DBEdit7"), QStringLiteral("(19) 3232-1010"));
    for (auto [box, letter] : {std::pair{"DBLookupComboBox1", 'J'}, {"DBLookupComboBox2", 'S'}}) {
        auto* combo = child<DBLookupComboBox>(s, box);
        combo->setFocus();
        QTest::keyClick(combo, letter);
    }
    retype(child<DBDateEdit>(s, "DBDateEdit1"), QStringLiteral("05032024"));
    QSignalSpy changed(&tab.notices(), &ChangeNotices::changed);
    button(s, "ButSalvar")->click();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();

    Query saved(&db.connection(), {u8("Select * From Clientes Where Nome = 'Beatriz Conceição'")});
    saved.open();
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_TRUE(saved.field(QStringLiteral("Ativo")).asBoolean());
    EXPECT_EQ(saved.field(QStringLiteral("Fone")).asString(), QStringLiteral("(19) 3232-1010"));
    EXPECT_EQ(saved.field(QStringLiteral("CdBairro")).asInteger(), 2);
    EXPECT_EQ(saved.field(QStringLiteral("CdCidade")).asInteger(), 2);
    EXPECT_EQ(saved.field(QStringLiteral("DataCadastro")).asDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));

    // The list keeps name order and stays on the new customer, whose number
    // now shows; the shared customer table offers it at once.
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Browse);
    EXPECT_EQ(s->QryClientes->recNo(), 2);
    EXPECT_EQ(child<DBEdit>(s, "DBEdit1")->text(), QStringLiteral("0004"));
    EXPECT_TRUE(child<DBGrid>(s, "DBGrid1")->isEnabled());
    EXPECT_TRUE(
        tab.TbClientes->locate(QStringLiteral("Nome"), Value::text(u8("Beatriz Conceição"))));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<ChangeSet>().tables(), QStringList{QStringLiteral("Clientes")});
}

TEST_F(ClientesTest, NothingMovesToAnotherCustomerDuringAnEditAndBadInputChangesNothing) {
    addShopCustomers();
    TFClientes* s = openScreen();
    auto* grid = child<DBGrid>(s, "DBGrid1");
    clickLastRow(grid);  // Maria
    auto* address = child<DBEdit>(s, "DBEdit3");
    retype(address, QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Edit);  // typing starts the edit
    for (const char* locked : {"DBGrid1", "DBNavigator1", "ButNovo", "ToolButton1"})
        EXPECT_FALSE(child(s, locked)->isEnabled()) << locked;
    EXPECT_TRUE(button(s, "ButSalvar")->isEnabled());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 1)).center());
    EXPECT_EQ(s->QryClientes->field(QStringLiteral("Nome")).asString(),
              QStringLiteral("Maria Aparecida Souza"));

    button(s, "ButCancelar")->click();
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Browse);
    EXPECT_TRUE(address->text().isEmpty());
    for (const char* free : {"DBGrid1", "DBNavigator1", "ButNovo", "ToolButton1"})
        EXPECT_TRUE(child(s, free)->isEnabled()) << free;
    EXPECT_FALSE(button(s, "ButSalvar")->isEnabled());

    // A customer without a name is refused and stays as typed.
    button(s, "ButNovo")->click();
    retype(child<DBEdit>(s, "DBEdit8"), QStringLiteral("(19) 99876-5432"));
    button(s, "ButSalvar")->click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Nome")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Insert);
    EXPECT_EQ(s->QryClientes->field(QStringLiteral("Celular")).asString(),
              QStringLiteral("(19) 99876-5432"));
    EXPECT_TRUE(child<DBEdit>(s, "DBEdit2")->hasFocus());
    EXPECT_FALSE(grid->isEnabled());

    // An impossible registration date is refused when saving.
    typeText(child<DBEdit>(s, "DBEdit2"), QStringLiteral("Carlos Eduardo"));
    auto* date = child<DBDateEdit>(s, "DBDateEdit1");
    retype(date, QStringLiteral("31022024"));
    dialogs.clear();
    button(s, "ButSalvar")->click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.lastText().contains(u8("inválida"))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(s->QryClientes->state(), Dataset::State::Insert);
    EXPECT_EQ(customerCount(), 3);

    // Esc, the drop confirmed, closes the screen and drops the unsaved customer.
    QPointer<TFClientes> guard(s);
    dialogs.answer(true);
    QTest::keyClick(date, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastText(), u8("Descartar as alterações não gravadas?"));
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(customerCount(), 3);
}

TEST_F(ClientesTest, PlusLabelsOpenTheDistrictAndCityRegisters) {
    TFClientes* s = openScreen();
    const std::pair<const char*, const char*> labels[] = {{"Label4", "TFBairro"},
                                                          {"Label5", "TFCidade"}};
    for (auto [label, screen] : labels) {
        auto* plus = child<PlusLabel>(s, label);
        EXPECT_EQ(plus->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(plus, Qt::LeftButton);
        EXPECT_TRUE(registry.instance(QString::fromLatin1(screen))) << screen;
    }
    // A district added there is offered here at once.
    tab.TbBairro->append();
    tab.TbBairro->field(QStringLiteral("Nome")).setAsString(QStringLiteral("Vila Industrial"));
    tab.TbBairro->post();
    EXPECT_GE(child<DBLookupComboBox>(s, "DBLookupComboBox1")
                  ->findText(QStringLiteral("Vila Industrial")),
              0);
}

TEST_F(ClientesTest, CustomerListPrintsEveryCustomerByNameUnderTheColumnTitles) {
    addShopCustomers();
    TFClientes* s = openScreen();
    clickLastRow(child<DBGrid>(s, "DBGrid1"));
    QString pdf = printList(s, QStringLiteral("clientes.pdf"));
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("preview"));
    EXPECT_EQ(s->QryClientes->recNo(), 3);  // the cursor is put back
    ASSERT_EQ(pdfPageCount(pdf), 1);
    QSizeF page = pdfPageSizeMm(pdf);
    EXPECT_NEAR(page.width(), 210, 1);
    EXPECT_NEAR(page.height(), 297, 1);

    auto words = pdfWords(pdf);
    const PdfWord* shop = findWord(words, QStringLiteral("Loja"));
    const PdfWord* title = findWord(words, QStringLiteral("Clientes"));
    ASSERT_TRUE(shop && title);
    EXPECT_NEAR(shop->mm.left(), 10, 1);
    EXPECT_NEAR(title->mm.right(), 200, 1.5);
    EXPECT_TRUE(pdfText(pdf).contains(u8("Rua das Acácias, 12 - Centro")));

    const PdfWord* nameTitle = findWord(words, QStringLiteral("Nome"));
    const PdfWord* phoneTitle = findWord(words, QStringLiteral("Telefone"));
    const PdfWord* mobileTitle = findWord(words, QStringLiteral("Celular"));
    ASSERT_TRUE(nameTitle && phoneTitle && mobileTitle);
    EXPECT_NEAR(nameTitle->mm.left(), 10, 0.5);
    EXPECT_NEAR(phoneTitle->mm.left(), 116, 0.5);
    EXPECT_NEAR(mobileTitle->mm.left(), 160, 0.5);
    EXPECT_GT(nameTitle->mm.top(), shop->mm.bottom());

    // One line per customer, by name, the inactive one included; phone and
    // mobile start under their titles.
    double previous = nameTitle->mm.bottom();
    const std::pair<const char*, int> lines[] = {{"Ana", 3}, {"João", 2}, {"Maria", 1}};
    for (auto [first, n] : lines) {
        const PdfWord* name = findWord(words, u8(first));
        const PdfWord* phone =
            findWord(words, QStringLiteral("3333-%1").arg(n, 4, 10, QLatin1Char('0')));
        const PdfWord* mobile =
            findWord(words, QStringLiteral("99999-%1").arg(n, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(name && phone && mobile) << first;
        EXPECT_GT(name->mm.top(), previous) << first;
        EXPECT_NEAR(name->mm.left(), nameTitle->mm.left(), 0.3) << first;
        EXPECT_NEAR(phone->mm.left(), phoneTitle->mm.left(), 0.3) << first;
        EXPECT_NEAR(mobile->mm.left(), mobileTitle->mm.left(), 0.3) << first;
        EXPECT_NEAR(phone->mm.top(), name->mm.top(), 0.5) << first;
        previous = name->mm.top();
    }
}

TEST_F(ClientesTest, EveryPageOfALongListRepeatsTheHeaderAndTheColumnTitles) {
    QStringList names;
    for (int i = 1; i <= 80; ++i)
        names << QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0'));
    addCustomers(names);
    TFClientes* s = openScreen();
    QString pdf = printList(s, QStringLiteral("longa.pdf"));
    ASSERT_GE(pdfPageCount(pdf), 2);
    for (int page = 1; page <= pdfPageCount(pdf); ++page) {
        QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(u8("Loja São Jorge"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Telefone"))) << page;
    }
    QString all = pdfText(pdf);
    for (const QString& name : names) EXPECT_EQ(all.count(name), 1) << name.toStdString();
}

TEST_F(ClientesTest, CustomerListPrintsItsHeaderWhenThereIsNoCustomer) {
    TFClientes* s = openScreen();
    ASSERT_TRUE(button(s, "ToolButton1")->isEnabled());
    QString pdf = printList(s, QStringLiteral("vazio.pdf"));
    ASSERT_EQ(pdfPageCount(pdf), 1);
    QStringList text = pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : text) line = line.simplified();
    text.removeAll(QString());
    ASSERT_EQ(text.size(), 3) << text.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text[0], u8("Loja São Jorge Clientes"));
    EXPECT_EQ(text[1], u8("Rua das Acácias, 12 - Centro - Fone (11) 3333-4444"));
    EXPECT_EQ(text[2], QStringLiteral("Nome Telefone Celular"));
}

TEST_F(ClientesTest, TheMenuItemAndToolButtonOpenTheRegisterOnce) {
    test::MenuHarness harness(tab, {registerSalesScreens});
    ASSERT_TRUE(harness.exposed());
    QAction* item = harness.menu().action(QStringLiteral("Clientes1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    QToolButton* tool = harness.menu().toolButton(QStringLiteral("ToolButton1"));
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isEnabled());
    item->trigger();
    tool->click();
    QList<QMdiSubWindow*> windows = harness.menu().area()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(qobject_cast<TFClientes*>(windows[0]->widget()));
}

}  // namespace
