#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "currency_edit.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_masked_date_time_edit.h"
#include "month_calendar.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"
#include "tf_cons_tarefa_pgto.h"
#include "tf_tarefas.h"

using namespace morven;
using morven::test::retype;
using morven::test::u8;

namespace {

class TasksTest : public ::testing::Test {
  protected:
    void addTask(const QDateTime& due, const char* description, bool done = false) {
        db->insert(QStringLiteral("Tarefas"),
                   {{QStringLiteral("Data"), Value::dateTime(due)},
                    {QStringLiteral("Descricao"), Value::text(QString::fromLatin1(description))},
                    {QStringLiteral("Realizado"), Value::boolean(done)}});
    }
    void addInstallment(const QDate& due, double value, bool paid = false) {
        db->insert(QStringLiteral("Pagtos"),
                   {{QStringLiteral("Doc"), Value::text(QStringLiteral("D"))},
                    {QStringLiteral("Parcela"), Value::text(QStringLiteral("1/1"))},
                    {QStringLiteral("Valor"), Value::real(value)},
                    {QStringLiteral("DataVcto"), Value::dateTime(Dates::make(due))},
                    {QStringLiteral("PgtoOk"), Value::boolean(paid)}});
    }
    template <class T>
    T* show(T* screen) {
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* found = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QStringList listed(Dataset* d, const char* field) {
        QStringList list;
        for (d->first(); !d->eof(); d->next())
            list << d->field(QString::fromLatin1(field)).asString();
        return list;
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    const QDate today = Dates::today();
};

TEST_F(TasksTest, NewTaskIsPendingUntilSavedWithACompletionDate) {
    std::unique_ptr<TFTarefas> screen(show(new TFTarefas(tab)));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tarefas"));
    child<QToolButton>(screen.get(), "ToolButton1")->click();
    auto* due = child<DBMaskedDateTimeEdit>(screen.get(), "DBEdit1");
    EXPECT_TRUE(due->hasFocus());
    EXPECT_FALSE(child<QToolButton>(screen.get(), "ToolButton2")->isEnabled());
    // Typed as it reads, into the box "Novo" emptied.
    QTest::keyClicks(due, QStringLiteral("15/03/2024 10:30"));
    retype(child<DBEdit>(screen.get(), "DBEdit2"), QStringLiteral("Ligar para o contador"));
    child<QToolButton>(screen.get(), "ToolButton8")->click();
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Tarefas Where Realizado = 0 And "
                                        "Data = '2024-03-15 10:30:00'"))
                  .toInteger(),
              1);
    EXPECT_EQ(listed(tab.TbTarefas, "Descricao"), QStringList{"Ligar para o contador"});

    // "Data Conclusão +" and "Salvar": done now, and off the pending list.
    QTest::mouseClick(child<QLabel>(screen.get(), "Label4"), Qt::LeftButton);
    EXPECT_TRUE(tab.TbTarefas->isEditing());
    child<QToolButton>(screen.get(), "ToolButton8")->click();
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Tarefas Where Realizado = 1 And "
                                        "DataOk Is Not Null"))
                  .toInteger(),
              1);
    EXPECT_TRUE(tab.TbTarefas->isEmpty());
}

TEST_F(TasksTest, CalendarListsThePendingTasksAroundTheDay) {
    addTask(Dates::make(QDate(2024, 3, 14), QTime(0, 0)), "Meia-noite");
    addTask(Dates::make(QDate(2024, 3, 14), QTime(10, 0)), "Quinta");
    addTask(Dates::make(QDate(2024, 3, 15), QTime(9, 0)), "Sexta");
    addTask(Dates::make(QDate(2024, 3, 15), QTime(11, 0)), "Feita", true);
    addTask(Dates::make(QDate(2024, 3, 16), QTime(8, 0)), "Sabado");
    std::unique_ptr<TFTarefas> screen(show(new TFTarefas(tab)));
    auto* calendar = child<MonthCalendar>(screen.get(), "MonthCalendar1");
    calendar->setDate(QDate(2024, 3, 15));
    // A click on the day's cell.
    auto* days = calendar->findChild<QTableView*>();
    QModelIndex cell;
    for (int r = 1; r < days->model()->rowCount() && !cell.isValid(); ++r)
        for (int c = 0; c < days->model()->columnCount(); ++c)
            if (days->model()->index(r, c).data().toInt() == 15) cell = days->model()->index(r, c);
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
    EXPECT_EQ(listed(tab.TbTarefas, "Descricao"), (QStringList{"Quinta", "Sexta"}));

    // The done-task filter outlives the screen while the program runs.
    child<QPushButton>(screen.get(), "Button2")->click();
    screen.reset();
    screen.reset(show(new TFTarefas(tab)));
    EXPECT_EQ(listed(tab.TbTarefas, "Descricao"), QStringList{"Feita"});
    child<QPushButton>(screen.get(), "Button1")->click();
    EXPECT_EQ(tab.TbTarefas->recordCount(), 4);
}

TEST_F(TasksTest, DueListShowsWhatIsDueUpToTheDay) {
    addTask(Dates::make(today, QTime(23, 30)), "Hoje tarde");
    addTask(Dates::make(today.addDays(1), QTime(8, 0)), "Amanha");
    addInstallment(today.addDays(-1), 100);       // overdue
    addInstallment(today.addDays(-2), 50, true);  // paid
    addInstallment(today.addDays(1), 30);         // tomorrow
    std::unique_ptr<TFConsTarefaPgto> screen(show(new TFConsTarefaPgto(tab)));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Consulta: Tarefas / Pagtos"));
    EXPECT_EQ(listed(screen->TbTarefas, "Descricao"), QStringList{"Hoje tarde"});
    EXPECT_EQ(screen->TbPgto->recordCount(), 1);
    EXPECT_EQ(child<CurrencyEdit>(screen.get(), "CurrencyEdit1")->value(), 100);

    retype(child<DBDateEdit>(screen.get(), "DateEdit1"),
           today.addDays(1).toString(QStringLiteral("ddMMyyyy")));
    child<QPushButton>(screen.get(), "Button1")->click();
    EXPECT_EQ(screen->TbPgto->recordCount(), 2);
    EXPECT_EQ(child<CurrencyEdit>(screen.get(), "CurrencyEdit1")->value(), 130);
    EXPECT_EQ(screen->TbTarefas->recordCount(), 2);

    // Paid and done elsewhere: off the lists and the total at the next look.
    db->execute(QStringLiteral("Update Pagtos Set PgtoOk = 1 Where Valor = 100"));
    db->execute(QStringLiteral("Update Tarefas Set Realizado = 1 Where Descricao = 'Amanha'"));
    tab.notices().checkNow();
    EXPECT_EQ(screen->TbPgto->recordCount(), 1);
    EXPECT_EQ(child<CurrencyEdit>(screen.get(), "CurrencyEdit1")->value(), 30);
    EXPECT_EQ(listed(screen->TbTarefas, "Descricao"), QStringList{"Hoje tarde"});
    screen.reset(show(new TFConsTarefaPgto(tab)));
    EXPECT_EQ(screen->TbPgto->recordCount(), 0);
    EXPECT_EQ(screen->total(), 0);
}

}  // namespace
