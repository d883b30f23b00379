#include "tf_tarefas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "click_label.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_masked_date_time_edit.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "month_calendar.h"
#include "record_editor.h"
#include "tab.h"
#include "table.h"
#include "tool_button.h"

namespace morven {

TFTarefas::TFTarefas(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FTarefas"));
    setWindowTitle(QStringLiteral("Tarefas"));
    // FormCreate: the shared table keeps the filter it had.
    tab.TbTarefas->open();
    buildControls();
    MonthCalendar1_->setDate(Dates::today());
}

QString TFTarefas::dayFilter(const QDate& day) {
    return QStringLiteral("Realizado = False and Data > %1 and Data < %2")
        .arg(DataSql(day.addDays(-1), false), DataSql(day.addDays(1), false));
}

void TFTarefas::buildControls() {
    ToolRow bar(this);
    QToolButton* novo =
        bar.add("ToolButton1", "Novo", ActionIcon::New, this, &TFTarefas::ToolButton1Click);
    QToolButton* remove =
        bar.add("ToolButton2", "Deletar", ActionIcon::Delete, this, &TFTarefas::ToolButton2Click);
    QToolButton* cancel =
        bar.add("ToolButton9", "Cancelar", ActionIcon::Cancel, this, &TFTarefas::ToolButton9Click);
    QToolButton* save =
        bar.add("ToolButton8", "Salvar", ActionIcon::Save, this, &TFTarefas::ToolButton8Click);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Relatório", ActionIcon::Print);
    bar.addSpacing(16);
    bar.add("ToolButton7", "Sair", ActionIcon::Exit, this, &TFTarefas::closeScreen);
    bar.addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(buildTaskBox(), 1);
    top->addWidget(buildDayBox());
    FormBuilder list(this, tab_.dsTarefas);
    DBGrid* grid =
        list.listGrid("DBGrid1", tab_.dsTarefas,
                      {{"Data", "Data", 136}, {"Descricao", "Descricao", 300}, {"Obs", "Obs", 200}},
                      QSize(560, 200));
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                         QStringLiteral("Próximo"), QStringLiteral("Último")});
    navigator->setDataSource(tab_.dsTarefas);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    editor_ = new RecordEditor(this, tab_.connection(), tab_.dsTarefas);
    editor_->bindButtons(novo, cancel, save);
    editor_->enableWhileBrowsing({remove, navigator, grid});
    editor_->setFirstBox(data_);
    editor_->setBeforePost([this] {
        // A completion date marks the task done; an empty one changes nothing.
        if (!tab_.TbTarefas->field(QStringLiteral("DataOk")).isNull())
            tab_.TbTarefas->field(QStringLiteral("Realizado")).setAsBoolean(true);
    });
}

// The boxes of the current task.
QGroupBox* TFTarefas::buildTaskBox() {
    DataSource* source = tab_.dsTarefas;
    FormBuilder form(this, source);
    data_ = new DBMaskedDateTimeEdit(this);
    data_->setObjectName(QStringLiteral("DBEdit1"));
    data_->setDataSource(source);
    data_->setDataField(QStringLiteral("Data"));
    data_->setFixedWidth(150);
    DBEdit* description = form.edit("DBEdit2", "Descricao");
    description->setMinimumWidth(340);
    DBEdit* obs = form.edit("DBEdit3", "Obs");
    auto* done = new DBMaskedDateTimeEdit(this);
    done->setObjectName(QStringLiteral("DBEdit4"));
    done->setDataSource(source);
    done->setDataField(QStringLiteral("DataOk"));
    done->setFixedWidth(150);
    auto* doneLabel = new ClickLabel(QStringLiteral("Data Conclusão +"), this);
    doneLabel->setObjectName(QStringLiteral("Label4"));
    connect(doneLabel, &ClickLabel::clicked, this, &TFTarefas::Label4Click);

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Data"), 0, 0);
    g->addWidget(data_, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Descricao"), 1, 0);
    g->addWidget(description, 1, 1);
    g->addWidget(form.label("Obs"), 2, 0);
    g->addWidget(obs, 2, 1);
    g->addWidget(doneLabel, 3, 0);
    g->addWidget(done, 3, 1, Qt::AlignLeft);
    return box;
}

// The calendar of the tasks of a day, and the pending and done lists.
QGroupBox* TFTarefas::buildDayBox() {
    MonthCalendar1_ = new MonthCalendar(this);
    MonthCalendar1_->setObjectName(QStringLiteral("MonthCalendar1"));
    connect(MonthCalendar1_, &MonthCalendar::picked, this, &TFTarefas::MonthCalendar1Click);
    auto* pending = new QPushButton(QStringLiteral("Pendentes"), this);
    pending->setObjectName(QStringLiteral("Button1"));
    auto* finished = new QPushButton(QStringLiteral("Concluidos"), this);
    finished->setObjectName(QStringLiteral("Button2"));
    connect(pending, &QPushButton::clicked, this, &TFTarefas::Button1Click);
    connect(finished, &QPushButton::clicked, this, &TFTarefas::Button2Click);
    auto* day = new QGroupBox(QStringLiteral("Tarefas do Dia"), this);
    auto* d = new QVBoxLayout(day);
    d->addWidget(MonthCalendar1_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pending);
    buttons->addWidget(finished);
    d->addLayout(buttons);
    return day;
}

void TFTarefas::ToolButton1Click() {
    editor_->startNew();
}

void TFTarefas::ToolButton2Click() {
    Table* t = tab_.TbTarefas;
    if (!t->isActive() || t->isEmpty() || t->isEditing()) return;
    Dialogs& dialogs = Dialogs::instance();
    if (!dialogs.confirm(this, QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?")))
        return;
    try {
        t->remove();
    } catch (const DataError& e) {
        dialogs.error(this, e.fullText());
    }
}

void TFTarefas::ToolButton9Click() {
    editor_->cancel();
}

void TFTarefas::ToolButton8Click() {
    editor_->save();
}

void TFTarefas::Label4Click() {
    Table* t = tab_.TbTarefas;
    if (!t->isActive() || (t->isEmpty() && !t->isEditing())) return;
    try {
        if (!t->isEditing()) t->edit();
        t->field(QStringLiteral("DataOk")).setAsDateTime(Dates::now());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFTarefas::MonthCalendar1Click(const QDate& day) {
    setFilter(dayFilter(day));
}

void TFTarefas::Button1Click() {
    setFilter(QStringLiteral("Realizado = False"));
}

void TFTarefas::Button2Click() {
    setFilter(QStringLiteral("Realizado = True"));
}

void TFTarefas::setFilter(const QString& filter) {
    try {
        tab_.TbTarefas->checkBrowseMode();
        tab_.TbTarefas->setFilter(filter);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFTarefas::FormClose() {
    editor_->close();
    tab_.TbTarefas->close();
}

}  // namespace morven
