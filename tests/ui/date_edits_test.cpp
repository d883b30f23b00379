// Date boxes and moment boxes: both ways, empty, refused when left invalid;
// the month calendar.

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "dates.h"
#include "db_date_edit.h"
#include "db_masked_date_time_edit.h"
#include "month_calendar.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

// A task due on 15/03/2024 at 10:30, a date box and a moment box on its Data.
class TaskDates : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Tarefas (Data, Descricao) Values ('2024-03-15 10:30:00', 'Ligar')");
        table.open();
        date = add(new DBDateEdit);
        moment = add(new DBMaskedDateTimeEdit);
        for (MaskedMomentEdit* box :
             {static_cast<MaskedMomentEdit*>(date), static_cast<MaskedMomentEdit*>(moment)}) {
            box->setDataSource(&source);
            box->setDataField(QStringLiteral("Data"));
        }
        other = add(new QPushButton(QStringLiteral("Outro")));
        show();
    }

    QDateTime due() { return table.field(QStringLiteral("Data")).asDateTime(); }

    // Types into a box and leaves it with Tab.
    void typeAndLeave(QWidget* box, const QString& text) {
        focus(box);
        retype(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    Table table{&db.connection(), QStringLiteral("Tarefas")};
    DataSource source{&table};
    DBDateEdit* date = nullptr;
    DBMaskedDateTimeEdit* moment = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(TaskDates, ShowTheFieldAndWriteWhatIsTyped) {
    EXPECT_EQ(date->text(), u8("15/03/2024"));
    EXPECT_EQ(date->date(), QDate(2024, 3, 15));
    EXPECT_EQ(moment->text(), u8("15/03/2024 10:30"));

    focus(date);
    retype(date, QStringLiteral("20042024"));
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(due(), Dates::make(QDate(2024, 4, 20)));  // a date box writes midnight
    EXPECT_EQ(moment->text(), u8("20/04/2024 00:00"));

    focus(moment);
    retype(moment, QStringLiteral("210420240945"));
    EXPECT_EQ(due(), Dates::make(QDate(2024, 4, 21), QTime(9, 45)));
    EXPECT_EQ(date->text(), u8("21/04/2024"));

    typeAndLeave(date, QString());
    EXPECT_TRUE(table.field(QStringLiteral("Data")).isNull());
    EXPECT_TRUE(date->isEmpty());
    EXPECT_TRUE(moment->isEmpty());
    EXPECT_TRUE(dialogs.asked().empty());
}

// A row just added (the boxes emptied while the cursor stood at their end),
// or a click in the middle of the empty mask: typing fills the mask from its
// start, with or without the separators.
TEST_F(TaskDates, TypingFillsTheMaskFromItsFirstEmptyPlace) {
    enum class Entry { AfterNew, ClickInTheMiddle };
    struct Case {
        MaskedMomentEdit* box;
        Entry entry;
        const char* typed;
        QDateTime stored;
        const char* shown;
    };
    const QDateTime at1430 = Dates::make(QDate(2024, 3, 20), QTime(14, 30));
    const QDateTime at0905 = Dates::make(QDate(2024, 3, 2), QTime(9, 5));
    const std::vector<Case> cases = {
        {moment, Entry::AfterNew, "20/03/2024 14:30", at1430, "20/03/2024 14:30"},
        {moment, Entry::AfterNew, "200320241430", at1430, "20/03/2024 14:30"},
        {moment, Entry::ClickInTheMiddle, "20/03/2024 14:30", at1430, "20/03/2024 14:30"},
        {moment, Entry::ClickInTheMiddle, "2/3/2024 9:05", at0905, "02/03/2024 09:05"},
        {date, Entry::AfterNew, "2/3/2024", Dates::make(QDate(2024, 3, 2)), "02/03/2024"},
        {date, Entry::ClickInTheMiddle, "20032024", Dates::make(QDate(2024, 3, 20)), "20/03/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table.cancel();
        dialogs.clear();
        focus(c.box);
        c.box->end(false);
        table.append();
        ASSERT_TRUE(c.box->isEmpty());
        if (c.entry == Entry::ClickInTheMiddle) {
            focus(other);
            QTest::mouseClick(c.box, Qt::LeftButton, {}, c.box->rect().center());
            ASSERT_TRUE(c.box->hasFocus());
        }
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(due(), c.stored) << Dates::toDisplay(due()).toStdString();
    }
}

TEST_F(TaskDates, AnImpossibleOrPartialMomentIsRefusedWhenLeftAndNothingIsWritten) {
    struct Case {
        MaskedMomentEdit* box;
        const char* typed;
        const char* message;
    };
    const std::vector<Case> cases = {
        {date, "31022024", "Data inválida: 31/02/2024"},
        {date, "99999999", "Data inválida: 99/99/9999"},
        {date, "1203", "Data inválida: 12/03/____"},
        {moment, "320120241000", "Data inválida: 32/01/2024 10:00"},
        {moment, "101020242500", "Data inválida: 10/10/2024 25:00"},
        {moment, "10102024", "Data inválida: 10/10/2024 __:__"},
        {date, "31129999", "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."},
        {date, "01012200", "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."},
        {moment, "311218992359", "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table.cancel();
        dialogs.clear();
        typeAndLeave(c.box, QString::fromLatin1(c.typed));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
        EXPECT_EQ(dialogs.lastText(), u8(c.message));
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(due(), Dates::make(QDate(2024, 3, 15), QTime(10, 30)));
    }
}

// An older copy of the program could store the day after 31/12/9999 as
// year 0000: such a task is listed, shown as stored, kept while its boxes are
// only passed through, and corrected by typing.
TEST_F(TaskDates, AStoredDateOutsideTheRangeIsShownAndCanBeCorrected) {
    exec("Insert Into Tarefas (Data, Descricao) Values ('0000-01-01 00:00:00', 'Zero')");
    exec("Insert Into Tarefas (Data, Descricao) Values ('9999-12-31 10:00:00', 'Fim')");
    table.refresh();
    ASSERT_EQ(table.recordCount(), 3);
    for (const char* task : {"Zero", "Fim"}) {
        SCOPED_TRACE(task);
        ASSERT_TRUE(
            table.locate(QStringLiteral("Descricao"), Value::text(QString::fromLatin1(task))));
        const QString shown = task == std::string("Zero") ? u8("01/01/0000") : u8("31/12/9999");
        EXPECT_EQ(date->text(), shown);
        focus(date);
        QTest::keyClick(date, Qt::Key_Tab);
        focus(moment);
        QTest::keyClick(moment, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(date->text(), shown);

        typeAndLeave(date, QStringLiteral("01022024"));
        table.post();
        EXPECT_EQ(db->scalar(QStringLiteral("Select Data From Tarefas Where Descricao = :d"),
                             {{QStringLiteral("d"), Value::text(QString::fromLatin1(task))}})
                      .toText(),
                  QStringLiteral("2024-02-01 00:00:00"));
    }
}

TEST_F(TaskDates, CalendarPickIsWrittenAsTyping) {
    date->showCalendar();
    ASSERT_NE(date->calendar(), nullptr);
    EXPECT_EQ(date->calendar()->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(date->calendar()->selectedDate(), QDate(2024, 3, 15));
    emit date->calendar()->clicked(QDate(2024, 3, 22));
    QApplication::processEvents();
    EXPECT_EQ(date->calendar(), nullptr);
    EXPECT_EQ(due(), Dates::make(QDate(2024, 3, 22)));
    EXPECT_EQ(table.state(), Dataset::State::Edit);
}

TEST_F(ControlTest, UnboundDateBoxHoldsADateOrNothing) {
    auto* box = add(new DBDateEdit);
    auto* other = add(new QPushButton(QStringLiteral("Outro")));
    (void)other;
    show();
    QSignalSpy changed(box, &DBDateEdit::dateChanged);
    EXPECT_TRUE(box->isEmpty());
    EXPECT_FALSE(box->date().isValid());

    box->setDate(QDate(2024, 12, 31));
    EXPECT_EQ(box->text(), u8("31/12/2024"));
    focus(box);
    retype(box, QStringLiteral("01012025"));
    EXPECT_EQ(box->date(), QDate(2025, 1, 1));
    EXPECT_EQ(changed.count(), 2);

    retype(box, QStringLiteral("3102"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(dialogs.lastText(), u8("Data inválida: 31/02/____"));
    EXPECT_TRUE(box->hasFocus());
    retype(box, QString());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_TRUE(box->isEmpty());
    EXPECT_EQ(changed.count(), 3);
}

// A box given refused text without the focus (typed into it directly) is not
// checked while another box takes the focus back after its own refusal.
TEST_F(ControlTest, TwoBoxesHoldingRefusedTextDoNotTakeTheFocusFromEachOther) {
    auto* first = add(new DBDateEdit);
    auto* second = add(new DBDateEdit);
    show();
    QTest::keyClicks(second, QStringLiteral("3102"));
    focus(first);
    retype(first, QStringLiteral("3002"));
    const auto asked = dialogs.asked().size();
    second->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.asked().size(), asked + 1);
    EXPECT_EQ(dialogs.lastText(), u8("Data inválida: 30/02/____"));
    EXPECT_TRUE(first->hasFocus());
    retype(first, QStringLiteral("01022024"));
    second->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(dialogs.lastText(), u8("Data inválida: 31/02/____"));
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(ControlTest, MonthCalendarSpeaksPortugueseAndReportsTheChosenDay) {
    auto* calendar = add(new MonthCalendar);
    show();
    EXPECT_EQ(calendar->locale().language(), QLocale::Portuguese);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    calendar->setDate(QDate(2024, 3, 15));
    QSignalSpy picked(calendar, &MonthCalendar::picked);
    QWidget* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    focus(days);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toDate(), QDate(2024, 3, 16));
    EXPECT_EQ(calendar->date(), QDate(2024, 3, 16));
}

}  // namespace
