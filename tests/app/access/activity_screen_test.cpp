// The activity log screen: what it lists for a period, an account and an
// action, what it exports and prints, and the lines another workstation
// writes while it is open.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "connection.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "other_copy.h"
#include "query.h"
#include "report.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "tf_registro_atividades.h"
#include "transaction.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using morven::test::child;
using morven::test::u8;

namespace {

class ActivityScreenTest : public ::testing::Test {
  protected:
    ~ActivityScreenTest() override {
        delete screen_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A line of the log; its text tells it apart in the lists.
    void line(const char* moment, const char* account, const char* action, const char* text) {
        db->insert(QStringLiteral("Atividade"),
                   {{QStringLiteral("Momento"), moment_(moment)},
                    {QStringLiteral("Estacao"), Value::text(QStringLiteral("Caixa 1"))},
                    {QStringLiteral("Conta"), account ? Value::text(u8(account)) : Value()},
                    {QStringLiteral("Acao"), Value::text(u8(action))},
                    {QStringLiteral("Objeto"), Value::text(QStringLiteral("Pedido"))},
                    {QStringLiteral("Chave"), Value::integer(7)},
                    {QStringLiteral("Texto"), Value::text(u8(text))}});
    }
    static Value moment_(const char* storage) {
        return Value::dateTime(*Dates::fromStorage(QString::fromLatin1(storage)));
    }

    TFRegistroAtividades* open() {
        screen_ = new TFRegistroAtividades(tab);
        screen_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen_));
        return screen_;
    }
    void listPeriod(const QDate& from, const QDate& to) {
        test::enterDate(child<DBDateEdit>(screen_, "DateEdit1"), from);
        test::enterDate(child<DBDateEdit>(screen_, "DateEdit2"), to);
        child<QPushButton>(screen_, "BtnListar")->click();
    }
    void choose(const char* box, const char* text) {
        test::pick(child<QComboBox>(screen_, box), u8(text));
    }
    // A column of the grid as it shows it, line by line.
    QStringList shown(int column = 6) {
        const QAbstractItemModel* model = child<DBGrid>(screen_, "DBGrid1")->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    static QStringList items(QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
    QString count() { return child<QLabel>(screen_, "Panel1")->text(); }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    QPointer<TFRegistroAtividades> screen_;
};

// Six lines around the start of March 2024; two in one second.
class ActivityLines : public ActivityScreenTest {
  protected:
    ActivityLines() {
        line("2024-02-29 18:00:00", "bia", "Login", "L1");
        line("2024-03-01 09:00:00", "ana", "Login", "L2");
        line("2024-03-01 09:00:00", "ana", "Conclusão do pedido", "L3");
        line("2024-03-02 10:00:00", nullptr, "Login recusado", "L4");
        line("2024-03-02 23:59:59", "bia", "Exclusão", "L5");
        line("2024-03-03 00:00:00", "ana", "Exclusão", "L6");
    }
};

TEST_F(ActivityLines, ThePeriodTheAccountAndTheActionChooseTheLinesNewestFirst) {
    open();
    EXPECT_EQ(count(), QStringLiteral("0"));  // today: none of these
    struct Case {
        QDate from, to;
        const char* account;
        const char* action;
        QStringList lines;
    } cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 2), "Todas", "Todas", {"L5", "L4", "L3", "L2"}},
        {QDate(2024, 2, 29), QDate(2024, 3, 3), "ana", "Todas", {"L6", "L3", "L2"}},
        {QDate(2024, 2, 29), QDate(2024, 3, 3), "Todas", "Exclusão", {"L6", "L5"}},
        {QDate(2024, 2, 29), QDate(2024, 3, 3), "bia", "Login", {"L1"}},
        {QDate(2024, 3, 3), QDate(2024, 3, 3), "ana", "Login", {}},
    };
    for (const Case& c : cases) {
        listPeriod(c.from, c.to);
        choose("ComboConta", c.account);
        choose("ComboAcao", c.action);
        EXPECT_EQ(shown(), c.lines) << c.account << " " << c.action;
        EXPECT_EQ(count(), QString::number(c.lines.size()));
    }

    // The choices hold what the period's lines hold; a line without an
    // account is listed under "Todas" only.
    listPeriod(QDate(2024, 2, 29), QDate(2024, 3, 3));
    choose("ComboConta", "Todas");
    choose("ComboAcao", "Todas");
    EXPECT_EQ(items(child<QComboBox>(screen_, "ComboConta")), QStringList({"Todas", "ana", "bia"}));
    EXPECT_EQ(items(child<QComboBox>(screen_, "ComboAcao")),
              QStringList({u8("Todas"), u8("Conclusão do pedido"), u8("Exclusão"), u8("Login"),
                           u8("Login recusado")}));
    EXPECT_EQ(shown(0).first(), QStringLiteral("03/03/2024 00:00:00"));
    EXPECT_EQ(shown(1).first(), QStringLiteral("Caixa 1"));
}

TEST_F(ActivityLines, AReversedPeriodIsRefusedAndAChoiceOutlivesAPeriodWithoutIt) {
    open();
    listPeriod(QDate(2024, 2, 29), QDate(2024, 3, 3));
    choose("ComboConta", "bia");
    EXPECT_EQ(shown(), QStringList({"L5", "L1"}));

    listPeriod(QDate(2024, 3, 2), QDate(2024, 3, 1));
    EXPECT_EQ(dialogs.lastText(), u8("Período Inválido, confira as datas!"));
    EXPECT_EQ(shown(), QStringList({"L5", "L1"}));
    EXPECT_EQ(count(), QStringLiteral("2"));

    listPeriod(QDate(2024, 3, 3), QDate(2024, 3, 3));  // ana's line only
    EXPECT_EQ(child<QComboBox>(screen_, "ComboConta")->currentText(), QStringLiteral("bia"));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(ActivityLines, TheExportWritesTheLinesShown) {
    open();
    listPeriod(QDate(2024, 3, 1), QDate(2024, 3, 1));
    const QString path = db.dir() + QStringLiteral("/registro.csv");
    dialogs.answerFile(path);
    child<QToolButton>(screen_, "ToolButton2")->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u8("\xEF\xBB\xBFMomento;Estação;Conta;Ação;Objeto;Chave;Texto\r\n"
                 "01/03/2024 09:00:00;Caixa 1;ana;Conclusão do pedido;Pedido;7;L3\r\n"
                 "01/03/2024 09:00:00;Caixa 1;ana;Login;Pedido;7;L2\r\n"));
}

TEST_F(ActivityScreenTest, ThePrintHasTheShopsHeadingTheSelectionAndEveryLine) {
    {
        Transaction t(db.connection());
        for (int i = 0; i < 150; ++i) line("2024-05-10 08:00:00", "ana", "Login", "L");
        t.commit();
    }
    db->execute(QStringLiteral("Update Morven Set Nome = 'Loja da Esquina'"));
    tab.TbMorven->refresh();
    open();
    listPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    choose("ComboConta", "ana");

    int pages = 0, lines = 0;
    QStringList firstPage, lastPage;
    dialogs.onPreview = [&](PageSource& source) {
        auto* report = dynamic_cast<Report*>(&source);
        ASSERT_TRUE(report);
        pages = report->pageCount();
        lines = report->detailCount();
        for (const PageOp& op : report->pageOps(0)) firstPage << op.text;
        for (const PageOp& op : report->pageOps(pages - 1))
            lastPage << (op.pageText ? op.pageText(pages - 1, pages) : op.text);
    };
    child<QToolButton>(screen_, "ToolButton1")->click();
    EXPECT_EQ(lines, 150);
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Loja da Esquina")));
    EXPECT_TRUE(firstPage.contains(u8("Registro de Atividades")));
    EXPECT_TRUE(
        firstPage.contains(u8("Período: 01/05/2024 a 31/05/2024     Conta: ana     Ação: Todas")));
    EXPECT_TRUE(firstPage.contains(QStringLiteral("10/05/2024 08:00:00")));
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Linhas: 150")));
    EXPECT_TRUE(lastPage.contains(u8("Página %1 de %1").arg(pages)));
}

TEST_F(ActivityScreenTest, AListingReadsTheNewestLinesUpToItsBoundAndSaysWhenThereAreMore) {
    {
        Transaction t(db.connection());
        line("2024-06-01 07:00:00", "bia", "Login", "a primeira");
        for (int i = 0; i < TFRegistroAtividades::kMaxLines; ++i)
            line("2024-06-01 08:00:00", "ana", "Login", "L");
        t.commit();
    }
    open();
    listPeriod(QDate(2024, 6, 1), QDate(2024, 6, 1));
    EXPECT_EQ(count(), QString::number(TFRegistroAtividades::kMaxLines));
    EXPECT_FALSE(shown().contains(QStringLiteral("a primeira")));
    EXPECT_EQ(child<QLabel>(screen_, "LabelMais")->text(),
              u8("Mostradas só as 10.000 linhas mais recentes: escolha um período menor para "
                 "ver as outras."));

    choose("ComboConta", "bia");
    EXPECT_EQ(shown(), QStringList({"a primeira"}));
    EXPECT_TRUE(child<QLabel>(screen_, "LabelMais")->text().isEmpty());
}

TEST_F(ActivityLines, ALineWrittenOnAnotherWorkstationAppearsOnTopWithItsAccount) {
    open();
    listPeriod(QDate(2024, 2, 29), QDate(2024, 3, 3));
    const test::OtherCopyResult r = test::runOtherCopy(
        db.dir(), {QStringLiteral("sql"),
                   QStringLiteral("Insert Into Atividade (Momento, Estacao, Conta, Acao, Texto) "
                                  "Values (#3/3/2024 12:00#, 'Balcão', 'caio', 'Login', 'L7')")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(test::lookUntil(tab.notices(), [&] { return count() == QStringLiteral("7"); }));
    EXPECT_EQ(shown().first(), QStringLiteral("L7"));
    EXPECT_TRUE(items(child<QComboBox>(screen_, "ComboConta")).contains(QStringLiteral("caio")));
}

TEST_F(ActivityScreenTest, ItOpensOnTodaysLines) {
    line("2024-01-02 10:00:00", "ana", "Login", "antes");
    db->insert(QStringLiteral("Atividade"),
               {{QStringLiteral("Momento"), Value::dateTime(Dates::now())},
                {QStringLiteral("Acao"), Value::text(QStringLiteral("Login"))},
                {QStringLiteral("Texto"), Value::text(QStringLiteral("hoje"))}});
    open();
    EXPECT_EQ(child<DBDateEdit>(screen_, "DateEdit1")->date(), Dates::today());
    EXPECT_EQ(child<DBDateEdit>(screen_, "DateEdit2")->date(), Dates::today());
    EXPECT_EQ(shown(), QStringList({"hoje"}));
}

}  // namespace
