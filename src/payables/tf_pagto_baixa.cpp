#include "tf_pagto_baixa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "checked_line_edit.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "db_text.h"
#include "dialogs.h"
#include "form_builder.h"
#include "installment_count.h"
#include "installment_deletion.h"
#include "installment_fields.h"
#include "installment_list.h"
#include "installment_settlement.h"
#include "query.h"
#include "record_editor.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "table.h"
#include "tool_button.h"

namespace morven {

TFPagtoBaixa::TFPagtoBaixa(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FPagtoBaixa"));
    setWindowTitle(QStringLiteral("Baixa de Contas a Pagar ( - )"));

    Connection* c = &tab.connection();
    TbPgto = makeInstallmentList(c, false, this);
    TbPgto->setObjectName(QStringLiteral("TbPgto"));
    addInstallmentLookups(*TbPgto, tab);
    addInstallmentTotal(*TbPgto, QStringLiteral("T_otal"), QStringLiteral(",0.00"));
    TbPgto->setDisplayFormat(QStringLiteral("Valor"), QStringLiteral(",0.00"));
    TbPgto->afterPost = [this](Dataset&) { TbPgtoAfterPost(); };
    QryTotal = makeInstallmentSums(c, this);
    QryTotal->setObjectName(QStringLiteral("QryTotal"));
    DsPgto = new DataSource(TbPgto, this);
    dsTotal = new DataSource(QryTotal, this);

    // FormCreate.
    tab.TbFormaPagto->open();
    tab.TbCedente->open();
    tab.TbConta1->open();
    tab.TbConta2->open();
    tab.TbConta3->open();
    TbPgto->open();
    QryTotal->open();

    buildControls();
    editor_ = new RecordEditor(this, tab.connection(), DsPgto);
    editor_->bindButtons(nullptr, ButCancelar_, ButSalvar_);
    // A row being edited is stored only by "Salvar", never by moving off it.
    editor_->enableWhileBrowsing({ButNovo_, DBGrid1_, navigator_});
    morven::showCount(Panel1_, *TbPgto);
    const QStringList names{QStringLiteral("Cedente"), QStringLiteral("Conta1"),
                            QStringLiteral("Conta2"), QStringLiteral("Conta3")};
    refreshOn(tab.notices(),
              {// The open installments: entered, changed, paid or deleted here or
               // elsewhere (an installment being edited waits), and the names they show.
               {{TbPgto}, QStringList{QStringLiteral("Pagtos")} + names, [this] { showCount(); }},
               // "Total a Pagar" covers what is stored, after this screen's own
               // saves and deletions too.
               {{QryTotal}, {QStringLiteral("Pagtos")}, [this] { showCount(); }, true}});
}

void TFPagtoBaixa::buildControls() {
    auto* bar = new QHBoxLayout;
    ButNovo_ = makeToolButton(this, QStringLiteral("ButNovo"), QStringLiteral("Novas Parcelas"),
                              QStringLiteral("novo"));
    ButCancelar_ = makeToolButton(this, QStringLiteral("ButCancelar"), QStringLiteral("Cancelar"),
                                  QStringLiteral("cancelar"));
    ButSalvar_ = makeToolButton(this, QStringLiteral("ButSalvar"), QStringLiteral("Salvar"),
                                QStringLiteral("salvar"));
    QToolButton* exit = makeToolButton(this, QStringLiteral("ToolButton2"), QStringLiteral("Sair"),
                                       QStringLiteral("sair"));
    bar->addWidget(ButNovo_);
    bar->addSpacing(16);
    bar->addWidget(ButCancelar_);
    bar->addWidget(ButSalvar_);
    bar->addSpacing(16);
    bar->addWidget(exit);
    bar->addStretch();
    connect(ButNovo_, &QToolButton::clicked, this, &TFPagtoBaixa::ButNovoClick);
    connect(ButCancelar_, &QToolButton::clicked, this, &TFPagtoBaixa::ButCancelarClick);
    connect(ButSalvar_, &QToolButton::clicked, this, &TFPagtoBaixa::ButSalvarClick);
    connect(exit, &QToolButton::clicked, this, &TFPagtoBaixa::closeScreen);

    FormBuilder form(this, DsPgto, registry_);
    DBEdit* reg = form.shownEdit("EditReg", "Reg", 80);
    DBEdit* doc = form.edit("EditDoc", "Doc", 110);
    auto* creditor = new DBText(this);
    creditor->setObjectName(QStringLiteral("DBText1"));
    creditor->setDataSource(DsPgto);
    creditor->setDataField(QStringLiteral("Ce_dente"));
    creditor->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1d3b5c;"));
    auto* installment = new DBText(this);
    installment->setObjectName(QStringLiteral("DBText2"));
    installment->setDataSource(DsPgto);
    installment->setDataField(QStringLiteral("Parcela"));
    installment->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    DBEdit* account1 = form.shownEdit("EditConta1", "Con_ta1");
    DBEdit* account2 = form.shownEdit("EditConta2", "Con_ta2");
    DBEdit* account3 = form.shownEdit("EditConta3", "Con_ta3");
    DBLookupComboBox* payment = form.lookup("LookupFormaPgto", "CdForPgto", tab_.dsFormaPagto, 220);
    payment->setDropDownRows(21);
    EditValor_ = form.currencyEdit("EditValor", "Valor", 110);
    EditJuros_ = form.currencyEdit("EditJuros", "Juros", 110);
    EditDesconto_ = form.currencyEdit("EditDesconto", "Desconto", 110);
    CurrencyEdit* total = form.currencyEdit("EditTotal", "T_otal", 110);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    auto* registered = form.dateEdit("DBDateEdit2", "DataReg", 110);
    DBDateEdit3_ = form.dateEdit("DBDateEdit3", "DataVcto", 110);
    DBDateEdit4_ = form.dateEdit("DBDateEdit4", "DataPgto", 110);
    DBEdit* obs = form.edit("EditObs", "Obs");
    connect(DBDateEdit4_, &QLineEdit::editingFinished, this, &TFPagtoBaixa::DBDateEdit4Exit);

    FormBuilder totals(this, dsTotal);
    CurrencyEdit* toPay = totals.currencyEdit("EditTotalPagar", "Total", 130);
    toPay->setReadOnly(true);
    toPay->setFocusPolicy(Qt::NoFocus);

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Reg"), 0, 0);
    g->addWidget(reg, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Doc"), 0, 2, Qt::AlignRight);
    g->addWidget(doc, 0, 3, Qt::AlignLeft);
    g->addWidget(installment, 0, 4, Qt::AlignRight);
    g->addWidget(creditor, 1, 0, 1, 5);
    g->addWidget(form.label("Conta 1"), 2, 0);
    g->addWidget(account1, 2, 1, 1, 3);
    g->addWidget(form.label("Conta 2"), 3, 0);
    g->addWidget(account2, 3, 1, 1, 3);
    g->addWidget(form.label("Conta 3"), 4, 0);
    g->addWidget(account3, 4, 1, 1, 3);
    g->addWidget(form.plus("Label4", "Forma Pagto +", screen::TFFormaPagto), 5, 0);
    g->addWidget(payment, 5, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(form.label("Obs"), 6, 0);
    g->addWidget(obs, 6, 1, 1, 3);
    g->addWidget(form.label("Valor"), 2, 5, Qt::AlignRight);
    g->addWidget(EditValor_, 2, 6);
    g->addWidget(form.label("Juros"), 3, 5, Qt::AlignRight);
    g->addWidget(EditJuros_, 3, 6);
    g->addWidget(form.label("Desconto"), 4, 5, Qt::AlignRight);
    g->addWidget(EditDesconto_, 4, 6);
    g->addWidget(form.label("Total"), 5, 5, Qt::AlignRight);
    g->addWidget(total, 5, 6);
    g->addWidget(form.label("Data Registro"), 2, 7, Qt::AlignRight);
    g->addWidget(registered, 2, 8);
    g->addWidget(form.label("Data Vcto"), 3, 7, Qt::AlignRight);
    g->addWidget(DBDateEdit3_, 3, 8);
    g->addWidget(form.label("Data Pagto"), 4, 7, Qt::AlignRight);
    g->addWidget(DBDateEdit4_, 4, 8);
    g->setColumnStretch(3, 1);

    DBGrid1_ = new DBGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setDataSource(DsPgto);
    DBGrid1_->addColumn(QStringLiteral("Doc"), QStringLiteral("Doc"), 70);
    DBGrid1_->addColumn(QStringLiteral("Ce_dente"), QStringLiteral("Cedente"), 226);
    DBGrid1_->addColumn(QStringLiteral("Con_ta1"), QStringLiteral("Conta 1"), 124);
    DBGrid1_->addColumn(QStringLiteral("Con_ta2"), QStringLiteral("Conta 2"), 124);
    DBGrid1_->addColumn(QStringLiteral("DataVcto"), QStringLiteral("DataVcto"), 84);
    DBGrid1_->addColumn(QStringLiteral("Parcela"), QStringLiteral("Parcela"), 60);
    DBGrid1_->addColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 85, Qt::AlignRight);
    DBGrid1_->setReadOnly(true);
    DBGrid1_->setRowSelect(true);
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->setMinimumSize(800, 220);
    connect(DBGrid1_, &DBGrid::ctrlDeletePressed, this, &TFPagtoBaixa::DBGrid1KeyDown);

    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator_->setDataSource(DsPgto);
    Panel1_ = makeInstallmentCount(this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator_);
    foot->addWidget(Panel1_);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Total a Pagar"), this));
    foot->addWidget(toPay);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(box);
    layout->addWidget(DBGrid1_, 1);
    layout->addLayout(foot);
}

void TFPagtoBaixa::DsPgtoDataChange() {
    editor_->updateState();
}

void TFPagtoBaixa::DBDateEdit4Exit() {
    if (!TbPgto->isActive() || TbPgto->isEmpty()) return;
    Field paid = TbPgto->field(QStringLiteral("DataPgto"));
    Field due = TbPgto->field(QStringLiteral("DataVcto"));
    if (paid.isNull() || due.isNull()) return;
    if (paid.asDateTime().date() < due.asDateTime().date())
        Dialogs::instance().information(
            this, QStringLiteral("Data de vencimento > que data do pagamento !"));
}

QWidget* TFPagtoBaixa::boxOf(int box) const {
    switch (static_cast<SettlementRefusal::Box>(box)) {
        case SettlementRefusal::Box::DueDate:
            return DBDateEdit3_;
        case SettlementRefusal::Box::PaymentDate:
            return DBDateEdit4_;
        case SettlementRefusal::Box::Value:
            return EditValor_;
        case SettlementRefusal::Box::Interest:
            return EditJuros_;
        case SettlementRefusal::Box::Discount:
            return EditDesconto_;
    }
    return nullptr;
}

void TFPagtoBaixa::ButSalvarClick() {
    if (!checkFocusedInput() || !TbPgto->isEditing()) return;
    InstallmentSettlement settlement(tab_.connection(), *TbPgto, Dates::today());
    CommandResult result = runCommand(this, settlement, RefusalBox::Message);
    if (result.outcome == CommandResult::Outcome::Refused && settlement.refusedBox())
        if (QWidget* box = boxOf(static_cast<int>(*settlement.refusedBox()))) box->setFocus();
}

void TFPagtoBaixa::ButCancelarClick() {
    editor_->cancel();
}

void TFPagtoBaixa::TbPgtoAfterPost() {
    // The total is read again once the save is committed (the refresh table).
    showCount();
}

void TFPagtoBaixa::showCount() {
    morven::showCount(Panel1_, *TbPgto);
}

void TFPagtoBaixa::ButNovoClick() {
    if (registry_) registry_->open(screen::TFPagtoParcelas);
}

void TFPagtoBaixa::DBGrid1KeyDown() {
    deleteCurrentInstallment(this, *TbPgto);
    showCount();
}

void TFPagtoBaixa::FormClose() {
    if (TbPgto->isEditing()) TbPgto->cancel();
    TbPgto->close();
    QryTotal->close();
}

}  // namespace morven
