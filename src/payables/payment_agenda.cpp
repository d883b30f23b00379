#include "payment_agenda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "installment_count.h"
#include "installment_deletion.h"
#include "installment_fields.h"
#include "installment_list.h"
#include "payables_printout.h"
#include "query.h"
#include "radio_group.h"
#include "report.h"
#include "spin_edit.h"
#include "tab.h"
#include "table.h"
#include "tool_button.h"

namespace morven {

PaymentAgenda::PaymentAgenda(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    Connection* c = &tab.connection();
    QryPgto =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From Pagtos"),
                   QStringLiteral("Where PgtoOk = False"), QStringLiteral("Order by DataVcto")},
                  this);
    QryPgto->setObjectName(QStringLiteral("QryPgto"));
    addInstallmentLookups(*QryPgto, tab);
    addInstallmentTotal(*QryPgto, QStringLiteral("Total"), QStringLiteral("#0.00"));
    QryPgtoSum = makeInstallmentSums(c, this);
    QryPgtoSum->setObjectName(QStringLiteral("QryPgtoSum"));
    dsPgto = new DataSource(QryPgto, this);
    dsPgtoSum = new DataSource(QryPgtoSum, this);
    // The lookups read the shared lists.
    for (Table* t : {tab.TbCedente, tab.TbConta1, tab.TbConta2, tab.TbConta3, tab.TbFormaPagto})
        t->open();
    refreshOn(tab.notices(),
              {// The listed installments on the same selection (nothing is read
               // before the first run), and the names they show.
               {{QryPgto},
                {QStringLiteral("Pagtos"), QStringLiteral("Cedente"), QStringLiteral("Conta1"),
                 QStringLiteral("Conta2"), QStringLiteral("Conta3"), QStringLiteral("FormaPagto")}},
               // The total covers the listed rows, after a deletion here too.
               {{QryPgtoSum}, {QStringLiteral("Pagtos")}, {}, true}});
}

void PaymentAgenda::buildControls(QWidget* extra, bool monthButton) {
    QHBoxLayout* bar = buildToolBar(monthButton);
    QGroupBox* selection = buildSelection(extra, monthButton);
    FormBuilder form(this, dsPgto);
    DBGridPgto_ = form.listGrid("DBGridPgto", dsPgto,
                                {{"Doc", "Doc", 70},
                                 {"Ce_dente", "Cedente", 200},
                                 {"Con_ta1", "Conta 1", 100},
                                 {"Con_ta2", "Conta 2", 113},
                                 {"Parcela", "Parcela", 70},
                                 {"DataVcto", "DataVcto", 84},
                                 {"DataPgto", "DataPgto", 84},
                                 {"Total", "Total", 80, Qt::AlignRight}},
                                QSize(960, 260));
    connect(DBGridPgto_, &DBGrid::ctrlDeletePressed, this,
            [this] { deleteCurrentInstallment(this, *QryPgto); });
    QHBoxLayout* foot = buildFoot(form);
    buildStatusBar();

    layout_ = new QVBoxLayout(this);
    layout_->addLayout(bar);
    layout_->addWidget(selection);
    layout_->addWidget(DBGridPgto_, 1);
    layout_->addLayout(foot);
    layout_->addWidget(StatusBar1_);
}

QHBoxLayout* PaymentAgenda::buildToolBar(bool monthButton) {
    ToolRow bar(this);
    if (!monthButton)
        ToolButton1_ = bar.add("ToolButton1", "Pesquisa Data", ActionIcon::Search, this,
                               &PaymentAgenda::Button2Click);
    bar.add("ToolButton2", "Imprimir", ActionIcon::Print, this, &PaymentAgenda::ToolButton2Click);
    bar.addSpacing(16);
    bar.add("ToolButton3", "Sair", ActionIcon::Exit, this, &PaymentAgenda::closeScreen);
    bar.addStretch();
    return bar.layout();
}

void PaymentAgenda::buildSelectionBoxes() {
    SpinAno_ = new SpinEdit(this);
    SpinAno_->setObjectName(QStringLiteral("SpinEdit1"));
    SpinAno_->setRange(Dates::firstDay().year(), Dates::lastDay().year());
    SpinAno_->setValue(Dates::today().year());
    ComboBox1_ = new QComboBox(this);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1_->addItems(monthItems());
    ComboBox1_->setMaxVisibleItems(13);
    ComboBox1_->setMinimumWidth(130);
    ComboBox1_->setCurrentIndex(-1);
    connect(ComboBox1_, &QComboBox::activated, this, &PaymentAgenda::ComboBox1Click);
    DateEdit1_ = new DBDateEdit(this);
    DateEdit1_->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2_ = new DBDateEdit(this);
    DateEdit2_->setObjectName(QStringLiteral("DateEdit2"));
    RadioGroup1_ = new RadioGroup(
        QStringLiteral(" Filtro "),
        {QStringLiteral("Todos"), QStringLiteral("Pagas"), QStringLiteral("Pendentes")}, 3, this);
    RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1_->setItemIndex(0);
    connect(RadioGroup1_, &RadioGroup::clicked, this, &PaymentAgenda::RadioGroup1Click);
}

QGroupBox* PaymentAgenda::buildSelection(QWidget* extra, bool monthButton) {
    buildSelectionBoxes();
    FormBuilder form(this, dsPgto);
    auto* selection = new QGroupBox(this);
    auto* g = new QGridLayout(selection);
    int col = 0;
    if (extra) g->addWidget(extra, 0, col++, 2, 1);
    g->addWidget(form.label("Ano"), 0, col);
    g->addWidget(SpinAno_, 1, col++);
    g->addWidget(form.label("Mês"), 0, col);
    g->addWidget(ComboBox1_, 1, col++);
    if (monthButton) {
        auto* month = new QPushButton(QStringLiteral("Pesquisar Mês"), this);
        month->setObjectName(QStringLiteral("Button1"));
        month->setFocusPolicy(Qt::ClickFocus);
        connect(month, &QPushButton::clicked, this, &PaymentAgenda::Button1Click);
        g->addWidget(month, 1, col++);
    }
    g->addWidget(form.label("Data Inicial"), 0, col);
    g->addWidget(DateEdit1_, 1, col++);
    g->addWidget(form.label("Data Final"), 0, col);
    g->addWidget(DateEdit2_, 1, col++);
    if (monthButton) {
        auto* range = new QPushButton(QStringLiteral("Pesquisa Data"), this);
        range->setObjectName(QStringLiteral("Button2"));
        connect(range, &QPushButton::clicked, this, &PaymentAgenda::Button2Click);
        g->addWidget(range, 1, col++);
    }
    g->addWidget(RadioGroup1_, 0, col++, 2, 1);
    g->setColumnStretch(col, 1);
    return selection;
}

QHBoxLayout* PaymentAgenda::buildFoot(FormBuilder& form) {
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(dsPgto);
    DBEdit* obs = form.shownEdit("DBEdit1", "Obs");
    DBEdit* payment = form.shownEdit("DBEdit2", "Pagamento", 160);
    FormBuilder sums(this, dsPgtoSum);
    CurrencyEdit* total = sums.currencyEdit("DBEditTotal", "Total", 130);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator);
    foot->addWidget(form.label("Obs"));
    foot->addWidget(obs, 1);
    foot->addWidget(form.label("Pagamento"));
    foot->addWidget(payment);
    foot->addWidget(form.label("Total"));
    foot->addWidget(total);
    return foot;
}

void PaymentAgenda::buildStatusBar() {
    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
    auto* panel1 = new QLabel(QStringLiteral("Agenda Pagtos"), this);
    StatusPanel2_ = new QLabel(this);
    StatusPanel2_->setObjectName(QStringLiteral("StatusPanel2"));
    StatusBar1_->addWidget(panel1);
    StatusBar1_->addWidget(StatusPanel2_, 1);
}

void PaymentAgenda::ComboBox1Click() {
    Button1Click();
}

void PaymentAgenda::RadioGroup1Click() {
    Button1Click();
}

void PaymentAgenda::Button1Click() {
    if (ComboBox1_->currentIndex() < 0) {
        Dialogs::instance().message(this, QStringLiteral("Escolha o período!"));
        ComboBox1_->setFocus();
        return;
    }
    DateEdit1_->clear();
    DateEdit2_->clear();
    auto [start, end] = monthRange(SpinAno_->value(), ComboBox1_->currentIndex());
    run(start, end, true);
}

void PaymentAgenda::Button2Click() {
    Dialogs& dialogs = Dialogs::instance();
    if (!DateEdit1_->date().isValid()) {
        dialogs.message(this, QStringLiteral("Qual a data inicial de consulta?"));
        DateEdit1_->setFocus();
        return;
    }
    if (!DateEdit2_->date().isValid()) {
        dialogs.message(this, QStringLiteral("Qual a data final de consulta?"));
        DateEdit2_->setFocus();
        return;
    }
    run(DateEdit1_->date(), DateEdit2_->date(), false);
}

void PaymentAgenda::run(const QDate& start, const QDate& end, bool leadingZeros) {
    QString column;
    qint64 key = 0;
    if (!screenKey(column, key)) return;
    PaymentState state = PaymentState::All;
    if (RadioGroup1_->itemIndex() == 1) state = PaymentState::Paid;
    if (RadioGroup1_->itemIndex() == 2) state = PaymentState::Open;
    const QString line = selectionLine(column, key, start, end, state, leadingZeros);
    try {
        selectInstallments(line, {QryPgto, QryPgtoSum});
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void PaymentAgenda::ToolButton2Click() {
    if (!QryPgto->isActive() || QryPgto->isEmpty()) {
        Dialogs::instance().message(this, QStringLiteral("Não existe registro para impressão!"));
        return;
    }
    std::unique_ptr<Report> report =
        payablesPrintout(QryPgto, tab_.TbMorven, StatusPanel2_->text(), QStringLiteral("Pagamento"),
                         QStringLiteral("Total"));
    Dialogs::instance().preview(this, *report);
}

void PaymentAgenda::FormClose() {
    QryPgto->close();
    QryPgtoSum->close();
}

}  // namespace morven
