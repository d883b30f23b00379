#include "tf_pagto_baixa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    ToolRow bar(this);
    ButNovo_ =
        bar.add("ButNovo", "Novas Parcelas", ActionIcon::New, this, &TFPagtoBaixa::ButNovoClick);
    bar.addSpacing(16);
    ButCancelar_ = bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this,
                           &TFPagtoBaixa::ButCancelarClick);
    ButSalvar_ =
        bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFPagtoBaixa::ButSalvarClick);
    bar.addSpacing(16);
    bar.add("ToolButton2", "Sair", ActionIcon::Exit, this, &TFPagtoBaixa::closeScreen);
    bar.addStretch();

    QGroupBox* entry = buildEntry();
    FormBuilder totals(this, dsTotal);
    CurrencyEdit* toPay = totals.currencyEdit("EditTotalPagar", "Total", 130);
    toPay->setReadOnly(true);
    toPay->setFocusPolicy(Qt::NoFocus);
    DBGrid1_ = totals.listGrid("DBGrid1", DsPgto,
                               {{"Doc", "Doc", 70},
                                {"Ce_dente", "Cedente", 226},
                                {"Con_ta1", "Conta 1", 124},
                                {"Con_ta2", "Conta 2", 124},
                                {"DataVcto", "DataVcto", 84},
                                {"Parcela", "Parcela", 60},
                                {"Valor", "Valor", 85, Qt::AlignRight}},
                               QSize(800, 220));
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
    foot->addWidget(totals.label("Total a Pagar"));
    foot->addWidget(toPay);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(entry);
    layout->addWidget(DBGrid1_, 1);
    layout->addLayout(foot);
}

QGroupBox* TFPagtoBaixa::buildEntry() {
    FormBuilder form(this, DsPgto, registry_);
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    placeInstallment(form, g);
    placeAmounts(form, g);
    g->addWidget(form.label("Obs"), 6, 0);
    g->addWidget(form.edit("EditObs", "Obs"), 6, 1, 1, 3);
    g->setColumnStretch(3, 1);
    return box;
}

void TFPagtoBaixa::placeInstallment(FormBuilder& form, QGridLayout* g) {
    DBEdit* reg = form.shownEdit("EditReg", "Reg", 80);
    DBEdit* doc = form.edit("EditDoc", "Doc", 110);
    DBText* creditor = form.text("DBText1", "Ce_dente");
    creditor->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1d3b5c;"));
    DBText* installment = form.text("DBText2", "Parcela");
    installment->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    g->addWidget(form.label("Reg"), 0, 0);
    g->addWidget(reg, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Doc"), 0, 2, Qt::AlignRight);
    g->addWidget(doc, 0, 3, Qt::AlignLeft);
    g->addWidget(installment, 0, 4, Qt::AlignRight);
    g->addWidget(creditor, 1, 0, 1, 5);
    for (int n = 1; n <= 3; ++n) {
        g->addWidget(form.label(QStringLiteral("Conta %1").arg(n)), n + 1, 0);
        g->addWidget(
            form.shownEdit(QStringLiteral("EditConta%1").arg(n), QStringLiteral("Con_ta%1").arg(n)),
            n + 1, 1, 1, 3);
    }
    DBLookupComboBox* payment = form.lookup("LookupFormaPgto", "CdForPgto", tab_.dsFormaPagto, 220);
    payment->setDropDownRows(21);
    g->addWidget(form.plus("Label4", "Forma Pagto +", screen::TFFormaPagto), 5, 0);
    g->addWidget(payment, 5, 1, 1, 3, Qt::AlignLeft);
}

void TFPagtoBaixa::placeAmounts(FormBuilder& form, QGridLayout* g) {
    EditValor_ = form.currencyEdit("EditValor", "Valor", 110);
    EditJuros_ = form.currencyEdit("EditJuros", "Juros", 110);
    EditDesconto_ = form.currencyEdit("EditDesconto", "Desconto", 110);
    CurrencyEdit* total = form.currencyEdit("EditTotal", "T_otal", 110);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    int row = 2;
    for (auto [caption, box] : {std::pair<const char*, QWidget*>{"Valor", EditValor_},
                                {"Juros", EditJuros_},
                                {"Desconto", EditDesconto_},
                                {"Total", total}}) {
        g->addWidget(form.label(caption), row, 5, Qt::AlignRight);
        g->addWidget(box, row++, 6);
    }
    auto* registered = form.dateEdit("DBDateEdit2", "DataReg", 110);
    DBDateEdit3_ = form.dateEdit("DBDateEdit3", "DataVcto", 110);
    DBDateEdit4_ = form.dateEdit("DBDateEdit4", "DataPgto", 110);
    connect(DBDateEdit4_, &QLineEdit::editingFinished, this, &TFPagtoBaixa::DBDateEdit4Exit);
    row = 2;
    for (auto [caption, box] : {std::pair<const char*, QWidget*>{"Data Registro", registered},
                                {"Data Vcto", DBDateEdit3_},
                                {"Data Pagto", DBDateEdit4_}}) {
        g->addWidget(form.label(caption), row, 7, Qt::AlignRight);
        g->addWidget(box, row++, 8);
    }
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
