#include "tf_cons_tarefa_pgto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "dialogs.h"
#include "form_builder.h"
#include "query.h"
#include "screen_keys.h"
#include "tab.h"
#include "table.h"

namespace morven {

TFConsTarefaPgto::TFConsTarefaPgto(TTab& tab, QWidget* parent) : ChildScreen(parent) {
    setObjectName(QStringLiteral("FConsTarefaPgto"));
    setWindowTitle(QStringLiteral("Consulta: Tarefas / Pagtos"));
    keys().setEnterMovesFocus(false);

    Connection* c = &tab.connection();
    TbTarefas = new Table(c, QStringLiteral("Tarefas"), this);
    TbTarefas->setObjectName(QStringLiteral("TbTarefas"));
    TbTarefas->setSort(QStringLiteral("Data"));
    TbTarefas->setReadOnly(true);
    // Only the unpaid installments are read; the day picks among them.
    TbPgto = new Query(c,
                       {QStringLiteral("Select *"), QStringLiteral("From Pagtos"),
                        QStringLiteral("Where PgtoOk = False")},
                       this);
    TbPgto->setObjectName(QStringLiteral("TbPgto"));
    TbPgto->setSort(QStringLiteral("DataVcto"));
    TbPgto->setReadOnly(true);
    TbPgto->addLookupField(QStringLiteral("Ce_dente"), QStringLiteral("CdCedente"), tab.TbCedente,
                           QStringLiteral("Cod"), QStringLiteral("Nome"), 70);
    TbPgto->setDisplayFormat(QStringLiteral("Valor"), QStringLiteral(",0.00"));
    dsTarefas = new DataSource(TbTarefas, this);
    dsPgto = new DataSource(TbPgto, this);
    buildControls();

    // FormCreate.
    const QDate today = Dates::today();
    DateEdit1_->setDate(today);
    try {
        tab.TbCedente->open();
        TbTarefas->open();
        TbPgto->open();
        showDay(today);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    refreshOn(tab.notices(),
              {{{TbTarefas}, {QStringLiteral("Tarefas")}},
               {{TbPgto}, {QStringLiteral("Pagtos"), QStringLiteral("Cedente")}, [this] {
                    showTotal();
                }}});
}

void TFConsTarefaPgto::buildControls() {
    FormBuilder form(this, nullptr);
    DBGrid* tasks =
        form.listGrid("DBGrid1", dsTarefas,
                      {{"Data", "Data", 136}, {"Descricao", "Descricao", 250}, {"Obs", "Obs", 150}},
                      QSize(520, 280));
    DBGrid* payments = form.listGrid("DBGrid2", dsPgto,
                                     {{"DataVcto", "Data Vcto", 84},
                                      {"Ce_dente", "Cedente", 180},
                                      {"Obs", "Obs", 120},
                                      {"Parcela", "Parcela", 55},
                                      {"Valor", "Valor", 80, Qt::AlignRight}},
                                     QSize(540, 280));

    DateEdit1_ = new DBDateEdit(this);
    DateEdit1_->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1_->setFixedWidth(120);
    auto* refresh = new QPushButton(QStringLiteral("Atualizar"), this);
    refresh->setObjectName(QStringLiteral("Button1"));
    connect(refresh, &QPushButton::clicked, this, &TFConsTarefaPgto::Button1Click);
    EditTotal_ = new CurrencyEdit(this);
    EditTotal_->setObjectName(QStringLiteral("CurrencyEdit1"));
    EditTotal_->setReadOnly(true);
    EditTotal_->setFocusPolicy(Qt::NoFocus);
    EditTotal_->setFixedWidth(130);

    auto* left = new QGroupBox(QStringLiteral("Tarefas"), this);
    (new QVBoxLayout(left))->addWidget(tasks);
    auto* right = new QGroupBox(QStringLiteral("Contas a Pagar"), this);
    (new QVBoxLayout(right))->addWidget(payments);
    auto* lists = new QHBoxLayout;
    lists->addWidget(left, 1);
    lists->addWidget(right, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(DateEdit1_);
    foot->addWidget(refresh);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Total"), this));
    foot->addWidget(EditTotal_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(foot);
}

void TFConsTarefaPgto::showDay(const QDate& day) {
    // Everything due before the next day at 0:00.
    const QString next = DataSql(day.addDays(1), false);
    TbTarefas->setFilter(QStringLiteral("Realizado = False and Data < ") + next);
    TbPgto->setFilter(QStringLiteral("PgtoOk = False and DataVcto < ") + next);
    showTotal();
    TbPgto->first();
}

void TFConsTarefaPgto::showTotal() {
    // A floating-point sum of the installments listed; the grid keeps its row.
    total_ = 0;
    const int value = TbPgto->fieldIndex(QStringLiteral("Valor"));
    for (int row = 0; row < TbPgto->recordCount(); ++row) {
        const Value v = TbPgto->valueAt(row, value);
        if (!v.isNull()) total_ += static_cast<double>(v.toNumber());
    }
    EditTotal_->setValue(total_);
}

void TFConsTarefaPgto::Button1Click() {
    const QDate day = DateEdit1_->date();
    if (!day.isValid()) {
        Dialogs::instance().message(this, QStringLiteral("Entre com a data da consulta!"));
        DateEdit1_->setFocus();
        return;
    }
    try {
        showDay(day);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFConsTarefaPgto::FormClose() {
    TbTarefas->close();
    TbPgto->close();
}

}  // namespace morven
