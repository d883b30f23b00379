#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "background_area.h"
#include "contact_search.h"
#include "contacts_screens.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_masked_date_time_edit.h"
#include "db_memo.h"
#include "db_navigator.h"
#include "menu_harness.h"
#include "query.h"
#include "register_form.h"
#include "report_test_support.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "tf_contatos.h"
#include "tf_contatos_ativ.h"
#include "tf_menu.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using namespace morven::test;

namespace {

class ContatosTest : public ReportFixture {
  protected:
    ContatosTest() {
        db->execute(QStringLiteral("Insert Into ContatosAtiv (Nome) Values ('Pintor')"));
        db->execute(QStringLiteral("Insert Into ContatosAtiv (Nome) Values ('Eletricista')"));
        registerContactsScreens(registry, tab);
    }
    ~ContatosTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addContact(const QString& name, int activity = 0, const QString& person = {}) {
        Params row = {{QStringLiteral("Nome"), Value::text(name)},
                      {QStringLiteral("Contato"), Value::text(person)},
                      {QStringLiteral("Fone1"), Value::text(QStringLiteral("(19) 3232-0000"))}};
        if (activity) row.push_back({QStringLiteral("CdAtividade"), Value::integer(activity)});
        db->insert(QStringLiteral("Contatos"), row);
    }

    TFContatos* openScreen() {
        auto* s = qobject_cast<TFContatos*>(registry.open(QStringLiteral("TFContatos")));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        if (s) s->activateWindow();
        return s;
    }
    // Runs the general search as the user does: field, text, mode, button.
    QStringList search(TFContatos* s, const char* field, const QString& text, const char* mode) {
        clickTab(child<QTabWidget>(s, "PageControl1"), 1);
        chooseByKeys(child<QComboBox>(s, "ComboBox1"), QString::fromLatin1(field));
        auto* box = child<QLineEdit>(s, "Edit1");
        box->clear();
        typeText(box, text);
        for (QRadioButton* b : s->findChildren<QRadioButton*>())
            if (b->text() == u8(mode)) b->click();
        child<QPushButton>(s, "BitBtn1")->click();
        QStringList names;
        for (int r = 0; r < s->QryPesq->recordCount(); ++r)
            names
                << s->QryPesq->valueAt(r, s->QryPesq->fieldIndex(QStringLiteral("Nome"))).toText();
        return names;
    }
    QString current(TFContatos* s) {
        return s->TbContatos->field(QStringLiteral("Nome")).asString();
    }

    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

TEST_F(ContatosTest, GeneralSearchModesOnTheNameExample) {
    for (const char* n : {"Silvana", "Casa Silva Ltda", "Silva Peças"}) addContact(u8(n));
    addContact(QStringLiteral("SILVA"));  // the whole value, no space around it
    auto* s = openScreen();
    struct Case {
        const char* mode;
        QStringList found;
    } cases[] = {
        {"Contenha", {"Casa Silva Ltda", "SILVA", u8("Silva Peças"), "Silvana"}},
        {"Exatamente", {"Casa Silva Ltda", u8("Silva Peças")}},
        {"Primeira Letra", {"SILVA", u8("Silva Peças"), "Silvana"}},
        {"Última Letra", {"SILVA"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(s, "Nome", QStringLiteral("silva"), c.mode), c.found) << c.mode;
        EXPECT_EQ(child<QLineEdit>(s, "Edit1")->text(), QStringLiteral("SILVA"));
        EXPECT_EQ(child<QLineEdit>(s, "EditContPesq")->text(), QString::number(c.found.size()));
    }
    // An empty text leaves the results and the counter as they were.
    search(s, "Nome", QString(), "Contenha");
    EXPECT_EQ(s->QryPesq->recordCount(), 1);
    EXPECT_EQ(child<QLineEdit>(s, "EditContPesq")->text(), QStringLiteral("1"));

    // "Cadastro" makes the contact found the current one.
    child<QPushButton>(s, "BitBtn2")->click();
    EXPECT_EQ(child<QTabWidget>(s, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(current(s), QStringLiteral("SILVA"));
}

TEST_F(ContatosTest, TypedWildcardsAndQuotesAreOrdinaryCharacters) {
    for (const char* n :
         {"100% Tintas", "Tintas 1000", "Tinta_Boa", "TintaXBoa", "D'Avila Tintas", "Casa!Tinta"})
        addContact(QString::fromLatin1(n));
    auto* s = openScreen();
    EXPECT_EQ(search(s, "Nome", QStringLiteral("0%"), "Contenha"),
              QStringList{QStringLiteral("100% Tintas")});
    EXPECT_EQ(search(s, "Nome", QStringLiteral("A_B"), "Contenha"),
              QStringList{QStringLiteral("Tinta_Boa")});
    EXPECT_EQ(search(s, "Nome", QStringLiteral("D'A"), "Primeira Letra"),
              QStringList{QStringLiteral("D'Avila Tintas")});
    EXPECT_EQ(search(s, "Nome", QStringLiteral("!T"), "Contenha"),
              QStringList{QStringLiteral("Casa!Tinta")});
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
}

TEST(ContactSearch, OnlyListedFieldsAndNeverTheTextReachTheStatement) {
    const QString text = QStringLiteral("X' OR 1=1 --");
    for (ContactMatch m :
         {ContactMatch::Contains, ContactMatch::Begins, ContactMatch::Ends, ContactMatch::Word}) {
        for (const QString& field : contactSearchFields()) {
            ContactSearchCondition c = contactSearchCondition(field, m, text);
            EXPECT_TRUE(
                c.line.startsWith(QStringLiteral("Where ") + field + QStringLiteral(" Like :")));
            EXPECT_FALSE(c.line.contains(QStringLiteral("OR 1=1")));
            EXPECT_FALSE(c.params.empty());
        }
    }
    for (const char* bad : {"Obs", "Nome = Nome or Nome", "1; Drop Table Contatos", ""}) {
        ContactSearchCondition c =
            contactSearchCondition(QString::fromLatin1(bad), ContactMatch::Contains, text);
        EXPECT_EQ(c.line, QStringLiteral("Where Cod = 0")) << bad;
        EXPECT_TRUE(c.params.empty());
    }
}

TEST_F(ContatosTest, OpensOnTheNewestContactWithTheListInNameOrder) {
    addContact(QStringLiteral("Marcenaria Bom Corte"), 1, QStringLiteral("Seu Jorge"));
    addContact(QStringLiteral("Zeca Encanador"), 2);
    addContact(QStringLiteral("Alumínio Forte"), 1);
    auto* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Agenda de Contatos"));
    EXPECT_EQ(current(s), QStringLiteral("Alumínio Forte"));
    EXPECT_EQ(s->TbContatos->recNo(), 1);
    s->TbContatos->last();
    EXPECT_EQ(current(s), QStringLiteral("Zeca Encanador"));
    EXPECT_EQ(child<QLineEdit>(s, "EditCont")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(s, "EditContLista")->text(), QStringLiteral("3"));

    // The search by activity and its "Cadastro".
    clickTab(child<QTabWidget>(s, "PageControl1"), 2);
    chooseByKeys(child<DBLookupComboBox>(s, "DBLookupComboBox2"), QStringLiteral("Pintor"));
    ASSERT_EQ(s->QryPesqAtiv->recordCount(), 2);
    EXPECT_EQ(child<QLineEdit>(s, "EditContAtiv")->text(), QStringLiteral("2"));
    auto* found = child<DBGrid>(s, "DBGrid2");
    const QRect last = found->visualRect(found->model()->index(1, 1));
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, last.center());
    child<QPushButton>(s, "Button1")->click();
    EXPECT_EQ(current(s), QStringLiteral("Marcenaria Bom Corte"));
    EXPECT_EQ(child<QTabWidget>(s, "PageControl1")->currentIndex(), 0);
}

TEST_F(ContatosTest, NamePickerChoosesTheContactAndEmptiesOnLeaving) {
    addContact(QStringLiteral("Marcenaria Bom Corte"));
    addContact(QStringLiteral("Zeca Encanador"));
    auto* s = openScreen();
    auto* picker = child<DBLookupComboBox>(s, "DBLookupPesq");
    picker->setFocus();
    EXPECT_EQ(picker->text(), QStringLiteral("Zeca Encanador"));
    chooseByKeys(picker, QStringLiteral("Marcenaria Bom Corte"));
    EXPECT_EQ(current(s), QStringLiteral("Marcenaria Bom Corte"));
    child<DBEdit>(s, "EditNome")->setFocus();
    EXPECT_TRUE(picker->text().isEmpty());
    EXPECT_EQ(current(s), QStringLiteral("Marcenaria Bom Corte"));
}

TEST_F(ContatosTest, NewContactCarriesTheMomentOfCreation) {
    addContact(QStringLiteral("Zeca Encanador"));
    auto* s = openScreen();
    clickTab(child<QTabWidget>(s, "PageControl1"), 3);
    const QDateTime before = Dates::now();
    child<DBNavigator>(s, "DBNavigator1")->click(DBNavigator::Insert);
    const QDateTime after = Dates::now();
    EXPECT_EQ(child<QTabWidget>(s, "PageControl1")->currentIndex(), 0);
    auto* name = child<DBEdit>(s, "EditNome");
    EXPECT_TRUE(name->hasFocus());
    // While inserting, the picker and the list are disabled.
    EXPECT_FALSE(child<QWidget>(s, "DBLookupPesq")->isEnabled());
    EXPECT_FALSE(child<QWidget>(s, "DBGrid3")->isEnabled());
    typeText(name, QStringLiteral("Vidraçaria Central"));
    // Enter in the notes starts a new line and stays there.
    auto* notes = child<DBMemo>(s, "DBMemo1");
    notes->setFocus();
    typeText(notes, QStringLiteral("linha 1"));
    QTest::keyClick(notes, Qt::Key_Return);
    typeText(notes, QStringLiteral("linha 2"));
    EXPECT_TRUE(notes->hasFocus());
    child<DBNavigator>(s, "DBNavigator1")->click(DBNavigator::Post);
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();

    Query saved(&db.connection(),
                {QStringLiteral("Select * From Contatos Where Nome = 'Vidraçaria Central'")});
    saved.open();
    ASSERT_EQ(saved.recordCount(), 1);
    const QDateTime created = saved.field(QStringLiteral("DataCadastro")).asDateTime();
    EXPECT_GE(created, before.addSecs(-1));
    EXPECT_LE(created, after.addSecs(1));
    EXPECT_EQ(saved.field(QStringLiteral("Obs")).asString(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(child<QLineEdit>(s, "EditCont")->text(), QStringLiteral("2"));
    EXPECT_TRUE(child<QWidget>(s, "DBGrid3")->isEnabled());
}

TEST_F(ContatosTest, NewActivityTypeIsOfferedAtOnceInBothBoxes) {
    auto* s = openScreen();
    bool added = false;
    QTimer::singleShot(0, [&] {
        auto* reg = qobject_cast<TFContatosAtiv*>(QApplication::activeModalWidget());
        if (!reg) return;
        reg->form()->newButton()->click();
        typeText(reg->form()->nameBox(), QStringLiteral("Serralheiro"));
        reg->form()->saveButton()->click();
        added = dialogs.asked().empty();
        reg->form()->exitButton()->click();
    });
    QTest::mouseClick(child<QWidget>(s, "Label16"), Qt::LeftButton);
    ASSERT_TRUE(added) << dialogs.lastText().toStdString();
    for (const char* box : {"DBLookupComboBox1", "DBLookupComboBox2"})
        EXPECT_GE(child<QComboBox>(s, box)->findText(QStringLiteral("Serralheiro")), 0) << box;
}

TEST_F(ContatosTest, ContactListPrintsEveryContactWithPageInformation) {
    setCompany(QStringLiteral("Ferragens Morven"), QStringLiteral("Rua Direita, 10"),
               tempPath(QStringLiteral("sem-logo.png")));
    addContact(QStringLiteral("Zeca Encanador"), 0, QStringLiteral("Zeca"));
    addContact(QStringLiteral("Marcenaria Bom Corte"), 0, QStringLiteral("Seu Jorge"));
    auto* s = openScreen();
    QString text;
    dialogs.onPreview = [&](PageSource& pages) {
        EXPECT_EQ(pages.title(), QStringLiteral("Lista de creditos"));
        text = pdfText(renderPdf(pages, QStringLiteral("contatos.pdf")));
    };
    child<QToolButton>(s, "ToolButton2")->click();
    EXPECT_TRUE(text.contains(QStringLiteral("Contatos / Fornecedores"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pag: 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Registros: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data: ")));
    EXPECT_LT(text.indexOf(QStringLiteral("Marcenaria")),
              text.indexOf(QStringLiteral("Zeca Encanador")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seu Jorge")));
    // The current contact stays current.
    EXPECT_EQ(current(s), QStringLiteral("Marcenaria Bom Corte"));
}

TEST_F(ContatosTest, MenuItemOpensTheContactBook) {
    test::MenuHarness harness(tab, {registerContactsScreens});
    ASSERT_TRUE(harness.exposed());
    QAction* item = harness.menu().action(QStringLiteral("Contatos1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QList<QMdiSubWindow*> windows = harness.menu().area()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(qobject_cast<TFContatos*>(windows[0]->widget()));
}

}  // namespace
