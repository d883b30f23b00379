#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "db_date_edit.h"
#include "db_lookup_combo_box.h"
#include "query.h"
#include "stock_screen_fixture.h"
#include "stock_test_util.h"
#include "tf_consignado.h"

using namespace morven;
using morven::test::child;
using morven::test::chooseByKeys;
using morven::test::retype;
using morven::test::u8;

namespace {

class ConsignadoTest : public test::StockScreenTest {
  protected:
    TFConsignado* openScreen() { return open<TFConsignado>("TFConsignado"); }
    static QPushButton* push(QObject* s, const char* name) { return child<QPushButton>(s, name); }
    // Chooses the first entry that starts with the letter; each pick is a
    // search of its own, not the continuation of the previous one, however
    // soon it follows it.
    static void pick(QWidget* s, const char* box, char letter) {
        auto* combo = child<DBLookupComboBox>(s, box);
        combo->view()->keyboardSearch(QString());  // forgets the letters typed before
        combo->setFocus();
        QTest::keyClick(combo, letter);
    }
    // A consignment to Paulo, saved.
    void newConsignment(TFConsignado* s) {
        push(s, "JvBtnNew1")->click();
        ASSERT_EQ(s->QrConsigColab->state(), Dataset::State::Insert);
        EXPECT_FALSE(child(s, "Panel1")->isEnabled());
        EXPECT_FALSE(child(s, "Panel3")->isEnabled());
        pick(s, "DBLookupComboBox1", 'P');
        push(s, "JvBtnPost1")->click();
        ASSERT_EQ(s->QrConsigColab->state(), Dataset::State::Browse)
            << dialogs.lastText().toStdString();
    }
    void addItem(TFConsignado* s, char product, const char* handed, const char* back,
                 const char* price = nullptr) {
        push(s, "JvBtnNew2")->click();
        EXPECT_FALSE(child(s, "Panel2")->isEnabled());
        pick(s, "DBLookupComboBox2", product);
        retype(child(s, "JvDBCalcEdit2"), QString::fromLatin1(handed));
        retype(child(s, "JvDBCalcEdit3"), QString::fromLatin1(back));
        if (price) retype(child(s, "JvDBCalcEdit4"), QString::fromLatin1(price));
        push(s, "JvBtnPost2")->click();
        EXPECT_EQ(s->QrConsigItem->state(), Dataset::State::Browse)
            << product << " " << dialogs.lastText().toStdString();
    }
    Money headerTotal(TFConsignado* s) {
        return s->QrConsigColab->field(QStringLiteral("ValorTot")).asMoney();
    }
};

TEST_F(ConsignadoTest, ItemTotalsAddUpToTheConsignmentTotalAndStockStaysAsItWas) {
    TFConsignado* s = openScreen();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Consignado"));
    newConsignment(s);
    EXPECT_TRUE(child(s, "Panel1")->isEnabled());
    EXPECT_TRUE(child(s, "Panel3")->isEnabled());
    EXPECT_FALSE(s->QrConsigColab->field(QStringLiteral("Concluido")).asBoolean());

    // 10 handed over, 4 brought back, no price: the sale price 12.50.
    addItem(s, 'A', "10", "4");
    ASSERT_EQ(s->QrConsigItem->state(), Dataset::State::Browse) << dialogs.lastText().toStdString();
    EXPECT_TRUE(child(s, "Panel2")->isEnabled());
    EXPECT_EQ(s->QrConsigItem->field(QStringLiteral("ValorUnit")).asMoney(),
              Money::fromDouble(12.5));
    EXPECT_EQ(s->QrConsigItem->field(QStringLiteral("ValorTot")).asMoney(), Money::fromDouble(75));
    EXPECT_EQ(headerTotal(s), Money::fromDouble(75));
    addItem(s, 'C', "5", "5", "3");  // all brought back
    s->QrConsigItem->last();
    EXPECT_EQ(s->QrConsigItem->field(QStringLiteral("ValorTot")).asMoney(), Money());
    addItem(s, 'T', "2", "0", "9,90");
    EXPECT_EQ(headerTotal(s), Money::fromDouble(94.8));
    EXPECT_EQ(db->scalar(QStringLiteral("Select ValorTot From ConsigColab")).toMoney().units(),
              948000);
    EXPECT_EQ(stored("QtdEstoque", 10).toNumber(), 12);
}

TEST_F(ConsignadoTest, RefusalsKeepTheRowInEdit) {
    TFConsignado* s = openScreen();
    push(s, "JvBtnNew1")->click();
    retype(child(s, "JvDBDateEdit1"), QString());
    push(s, "JvBtnPost1")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Preencha o Campo Data!"));
    retype(child(s, "JvDBDateEdit1"), QStringLiteral("01032024"));
    push(s, "JvBtnPost1")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Preencha o Campo Colaborador!"));
    EXPECT_EQ(s->QrConsigColab->state(), Dataset::State::Insert);
    push(s, "JvBtnCancel1")->click();
    EXPECT_EQ(count("Select Count(*) From ConsigColab"), 0);

    newConsignment(s);
    push(s, "JvBtnNew2")->click();
    push(s, "JvBtnPost2")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Selecione um Item !"));
    pick(s, "DBLookupComboBox2", 'A');
    push(s, "JvBtnPost2")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("A quantidade deve ser maior que Zero !"));
    retype(child(s, "JvDBCalcEdit2"), QStringLiteral("2"));
    retype(child(s, "JvDBCalcEdit3"), QStringLiteral("3"));
    push(s, "JvBtnPost2")->click();
    EXPECT_EQ(dialogs.lastText(), u8("O valor de Devolução não pode ser maior que Retirada"));
    EXPECT_TRUE(child(s, "JvDBCalcEdit3")->hasFocus());
    EXPECT_EQ(s->QrConsigItem->state(), Dataset::State::Insert);
    EXPECT_EQ(count("Select Count(*) From ConsigItem"), 0);
}

TEST_F(ConsignadoTest, StatusAndDateFiltersAndRemovalByBlanking) {
    TFConsignado* s = openScreen();
    newConsignment(s);
    addItem(s, 'A', "1", "0");
    // Paid: concluded, listed under "Concluido" and no longer under "Pendente".
    push(s, "JvBtnEdit1")->click();
    retype(child(s, "JvDBDateEdit3"), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    push(s, "JvBtnPost1")->click();
    EXPECT_TRUE(s->QrConsigColab->field(QStringLiteral("Concluido")).asBoolean());
    push(s, "JvBtnList1")->click();
    EXPECT_EQ(s->QrConsigColab->recordCount(), 0);
    chooseByKeys(child<QComboBox>(s, "ComboBox1"), 1);
    push(s, "JvBtnList1")->click();
    EXPECT_EQ(s->QrConsigColab->recordCount(), 1);

    // The header keeps its items: removal is refused.
    push(s, "JvBtnDelete1")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Existe Item(s) neste Consignado\nvocê deve remove-los antes "
                                     "de proceguir!"));
    dialogs.answer(true);
    push(s, "JvBtnDelete2")->click();
    EXPECT_EQ(headerTotal(s), Money());
    EXPECT_TRUE(s->QrConsigItem->isEmpty());
    dialogs.answer(true);
    push(s, "JvBtnDelete1")->click();
    for (int status = 0; status < 3; ++status) {
        chooseByKeys(child<QComboBox>(s, "ComboBox1"), status);
        push(s, "JvBtnList1")->click();
        EXPECT_EQ(s->QrConsigColab->recordCount(), 0) << status;
    }
    EXPECT_EQ(count("Select Count(*) From ConsigColab Where DataCad Is Null And CdColab = 0"), 1);
    EXPECT_EQ(count("Select Count(*) From ConsigItem Where CdConsig = 0 And ValorTot Is Null"), 1);

    // Invalid filter dates leave the list as it was.
    retype(child(s, "JvDateEdit1"), QStringLiteral("31022024"));
    push(s, "JvBtnList1")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Data Inicial Inválida !"));
    retype(child(s, "JvDateEdit1"), QStringLiteral("01012030"));
    push(s, "JvBtnList1")->click();
    EXPECT_EQ(dialogs.lastText(), u8("Data Inicial maior que Data Final !"));
}

TEST_F(ConsignadoTest, ButtonsFollowTheStateOfTheHeaderAndOfTheItems) {
    TFConsignado* s = openScreen();
    newConsignment(s);
    addItem(s, 'A', "1", "0");
    const char* controls[] = {"JvBtnNew1",    "JvBtnEdit1", "JvBtnPost1", "JvBtnCancel1",
                              "JvBtnDelete1", "JvBtnNew2",  "JvBtnPost2", "JvBtnCancel2",
                              "JvBtnDelete2", "JvDBGrid3"};
    auto enabled = [&] {
        QStringList names;
        for (const char* name : controls)
            if (child(s, name)->isEnabled()) names << QString::fromLatin1(name);
        return names;
    };
    struct Case {
        const char* start;  // the button that starts the step, and the one that ends it
        const char* end;
        QStringList enabled;  // while the step lasts
    } cases[] = {
        {"JvBtnEdit1", "JvBtnCancel1", {"JvBtnPost1", "JvBtnCancel1"}},
        {"JvBtnNew1", "JvBtnCancel1", {"JvBtnPost1", "JvBtnCancel1"}},
        {"JvBtnNew2", "JvBtnCancel2", {"JvBtnPost2", "JvBtnCancel2"}},
    };
    const QStringList browsing = {"JvBtnNew1", "JvBtnEdit1",   "JvBtnDelete1",
                                  "JvBtnNew2", "JvBtnDelete2", "JvDBGrid3"};
    EXPECT_EQ(enabled(), browsing);
    for (const Case& c : cases) {
        push(s, c.start)->click();
        EXPECT_EQ(enabled(), c.enabled) << c.start;
        push(s, c.end)->click();
        EXPECT_EQ(enabled(), browsing) << c.end;
    }
    // Typing into a header box edits it without locking the items: their
    // buttons follow the items, the item grid needs the header browsing too.
    retype(child(s, "JvDBDateEdit2"), QStringLiteral("01032024"));
    ASSERT_EQ(s->QrConsigColab->state(), Dataset::State::Edit);
    EXPECT_EQ(enabled(), (QStringList{"JvBtnPost1", "JvBtnCancel1", "JvBtnNew2", "JvBtnDelete2"}));
}

TEST_F(ConsignadoTest, AnItemAddedElsewhereMeanwhileKeepsTheConsignment) {
    TFConsignado* s = openScreen();
    newConsignment(s);
    const std::int64_t header = s->QrConsigColab->field(QStringLiteral("Cod")).asInteger();
    std::unique_ptr<Connection> other = db.openAnother();
    dialogs.onQuestion = [&](const QString&) {
        other->insert(QStringLiteral("ConsigItem"),
                      {{QStringLiteral("CdConsig"), Value::integer(header)},
                       {QStringLiteral("CdProduto"), stored("Reg", 10)},
                       {QStringLiteral("QtdConsig"), Value::money(Money::fromDouble(1))}});
    };
    dialogs.answer(true);
    push(s, "JvBtnDelete1")->click();
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.lastText(), u8("Existe Item(s) neste Consignado\nvocê deve remove-los antes "
                                     "de proceguir!"));
    EXPECT_EQ(count("Select Count(*) From ConsigColab Where CdColab = 0"), 0);
    EXPECT_EQ(s->QrConsigColab->recordCount(), 1);
}

TEST_F(ConsignadoTest, PrintoutsCarryTheDescriptionAndTheTotal) {
    TFConsignado* s = openScreen();
    newConsignment(s);
    addItem(s, 'A', "2", "0");
    addItem(s, 'C', "1", "0");
    chooseByKeys(child<QComboBox>(s, "ComboBox1"), 2);
    push(s, "JvBtnList1")->click();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString start = QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy"));
    const QString description = QStringLiteral("Data: ") + start + QStringLiteral(" / ") + today +
                                QStringLiteral(
                                    " / Todos Colaboradores  / Status: Todos / Data "
                                    "Cadastro");
    EXPECT_EQ(s->description(), description);
    capturePreview();
    child<QAction>(s, "ListaBase1")->trigger();
    for (const char* text : {"RELATÓRIO DE CONSIGNADOS", "Ferragens Morven", "Rua A, 10",
                             "Paulo Lima", "TOTAL ....", "28,50"})
        EXPECT_TRUE(printed.contains(u8(text))) << text;
    EXPECT_TRUE(printed.contains(description));
    EXPECT_FALSE(printed.contains(QStringLiteral("Alicate Universal")));
    child<QAction>(s, "ListacomItens1")->trigger();
    for (const char* text : {"Alicate Universal", "25,00", "Cabo Flexível", "3,50", "28,50"})
        EXPECT_TRUE(printed.contains(u8(text))) << text;
}

}  // namespace
