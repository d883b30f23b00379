#pragma once

#include <QDate>

#include "child_screen.h"

class QGroupBox;

namespace morven {

class DBMaskedDateTimeEdit;
class MonthCalendar;
class RecordEditor;
class TTab;

// "Tarefas": the shop's to-do list over the data module's shared task table,
// whose filter (pending, done, or the pending tasks around a day picked on
// the calendar) outlives the screen while the program runs. A task saved
// with a completion date is done.
class TFTarefas : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFTarefas(TTab& tab, QWidget* parent = nullptr);

    // The filter of the pending tasks due after the day before day at 0:00
    // and before the day after it at 0:00.
    static QString dayFilter(const QDate& day);

  public slots:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton9Click();
    void ToolButton8Click();
    void Label4Click();
    void MonthCalendar1Click(const QDate& day);
    void Button1Click();
    void Button2Click();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QGroupBox* buildTaskBox();
    QGroupBox* buildDayBox();
    void setFilter(const QString& filter);

    TTab& tab_;
    RecordEditor* editor_ = nullptr;
    DBMaskedDateTimeEdit* data_ = nullptr;
    MonthCalendar* MonthCalendar1_ = nullptr;
};

}  // namespace morven
