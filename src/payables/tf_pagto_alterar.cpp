#include "tf_pagto_alterar.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "account_rows.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "input_exits.h"
#include "installment_count.h"
#include "installment_deletion.h"
#include "installment_fields.h"
#include "installment_list.h"
#include "query.h"
#include "radio_group.h"
#include "screen_names.h"
#include "sort_fields.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");

// Puts a shared account list on the installment's account, so that the
// level below lists that account's children.
void standOn(Table* list, Dataset* installment, const char* field) {
    const Value key = installment->field(QString::fromLatin1(field)).value();
    if (!key.isNull()) list->locate(kCod, key);
}

}  // namespace

TFPagtoAlterar::TFPagtoAlterar(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPagtoAlterar"));
    setWindowTitle(QStringLiteral("Pagamentos Alterações"));

    TbPagtos = makeInstallmentList(&tab.connection(), false, this);
    TbPagtos->setObjectName(QStringLiteral("TbPagtos"));
    addInstallmentLookups(*TbPagtos, tab);
    TbPagtos->setDisplayFormat(QStringLiteral("Valor"), QStringLiteral(",0.00"));
    dsTbPagto = new DataSource(TbPagtos, this);

    for (Table* t : {tab.TbCedente, tab.TbFormaPagto, tab.TbConta1, tab.TbConta2, tab.TbConta3})
        t->open();
    TbPagtos->open();
    buildControls(registry);
    showCount();
    // Installments entered, paid, changed or deleted elsewhere (an installment
    // being edited waits), and the names the list shows.
    refreshOn(tab.notices(), {{{TbPagtos},
                               {QStringLiteral("Pagtos"), QStringLiteral("Cedente"),
                                QStringLiteral("Conta1"), QStringLiteral("Conta2")},
                               [this] { showCount(); }}});
}

void TFPagtoAlterar::buildControls(ScreenRegistry* registry) {
    QGroupBox* box = buildEntry(registry);
    QGroupBox* list = buildList();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(list, 1);
}

QGroupBox* TFPagtoAlterar::buildEntry(ScreenRegistry* registry) {
    FormBuilder form(this, dsTbPagto, registry);
    DBEdit* reg = form.shownEdit("DBEdit1", "Reg", 80);
    DBEdit* doc = form.edit("DBEdit2", "Doc", 110);
    DBEdit* number = form.edit("DBEdit3", "Parcela", 70);
    DBEdit* obs = form.edit("DBEdit4", "Obs");
    DBLookupComboBox* creditor = form.lookup("LookupFornecedor", "CdCedente", tab_.dsCedente, 260);
    DBLookupComboBox* payment = form.lookup("LookupFormaPgto", "CdForPgto", tab_.dsFormaPagto, 200);
    LookupConta1_ = form.lookup("LookupConta1", "CdConta1", tab_.dsConta1, 220);
    LookupConta2_ = form.lookup("LookupConta2", "CdConta2", tab_.dsConta2, 220);
    LookupConta3_ = form.lookup("LookupConta3", "CdConta3", tab_.dsConta3, 220);
    for (DBLookupComboBox* box : {creditor, payment, LookupConta1_, LookupConta2_, LookupConta3_})
        box->setDropDownRows(21);
    onEnter(LookupConta2_, [this] { LookupConta2Enter(); });
    onEnter(LookupConta3_, [this] { LookupConta3Enter(); });
    connect(LookupConta1_, &DBLookupComboBox::picked, this, &TFPagtoAlterar::LookupConta1Click);
    connect(LookupConta2_, &DBLookupComboBox::picked, this, &TFPagtoAlterar::LookupConta2Click);
    CurrencyEdit* value = form.currencyEdit("RxDBCalcEdit1", "Valor", 110);
    DBDateEdit* registered = form.dateEdit("DBDateEdit1", "DataReg", 110);
    DBDateEdit* due = form.dateEdit("DBDateEdit2", "DataVcto", 110);

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Reg"), 0, 0);
    g->addWidget(reg, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Doc"), 0, 2, Qt::AlignRight);
    g->addWidget(doc, 0, 3, Qt::AlignLeft);
    g->addWidget(form.label("Parcela"), 0, 4, Qt::AlignRight);
    g->addWidget(number, 0, 5, Qt::AlignLeft);
    g->addWidget(form.plus("Label4", "Cedente +", screen::TFPagtoCedente), 1, 0);
    g->addWidget(creditor, 1, 1, 1, 3);
    g->addWidget(form.plus("Label7", "Forma de Pagamento +", screen::TFFormaPagto), 1, 4);
    g->addWidget(payment, 1, 5, 1, 2);
    placeAccountRows(form, g, 2, {LookupConta1_, LookupConta2_, LookupConta3_});
    g->addWidget(form.label("Valor"), 2, 4, Qt::AlignRight);
    g->addWidget(value, 2, 5);
    g->addWidget(form.label("Data Reg"), 3, 4, Qt::AlignRight);
    g->addWidget(registered, 3, 5);
    g->addWidget(form.label("Data Vcto"), 4, 4, Qt::AlignRight);
    g->addWidget(due, 4, 5);
    g->addWidget(form.label("Obs"), 5, 0);
    g->addWidget(obs, 5, 1, 1, 5);
    g->setColumnStretch(3, 1);
    return box;
}

QGroupBox* TFPagtoAlterar::buildList() {
    // Edited in place: the list's rows are the installments' own.
    DBGrid1_ = new DBGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setDataSource(dsTbPagto);
    DBGrid1_->addColumns({{"Reg", "Reg", 50, Qt::AlignRight},
                          {"Doc", "Doc", 70},
                          {"Ce_dente", "Cedente", 245},
                          {"Con_ta1", "Conta1", 110},
                          {"Con_ta2", "Conta2", 110},
                          {"Parcela", "Parcela", 70},
                          {"DataReg", "DataReg", 84},
                          {"DataVcto", "DataVcto", 84, {}, QColor(Qt::darkBlue)},
                          {"Valor", "Valor", 85, Qt::AlignRight}});
    DBGrid1_->setReadOnly(false);
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->setMinimumSize(1000, 240);
    onKey(DBGrid1_, Qt::Key_Insert, [this] {
        try {
            TbPagtos->insert();
        } catch (const DataError& e) {
            Dialogs::instance().error(this, e.fullText());
        }
        return true;
    });
    connect(DBGrid1_, &DBGrid::ctrlDeletePressed, this, &TFPagtoAlterar::DBGrid1KeyDown);

    QHBoxLayout* foot = buildListFoot();
    auto* list = new QGroupBox(QStringLiteral("Lista de Contas"), this);
    auto* l = new QVBoxLayout(list);
    l->addWidget(DBGrid1_, 1);
    l->addLayout(foot);
    return list;
}

QHBoxLayout* TFPagtoAlterar::buildListFoot() {
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons | DBNavigator::Post |
                                 DBNavigator::Cancel);
    navigator->setDataSource(dsTbPagto);

    Edit1_ = new QLineEdit(QStringLiteral("DataVcto"), this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    auto* organize = new QPushButton(QStringLiteral("Organizar"), this);
    organize->setObjectName(QStringLiteral("Button1"));
    auto* refresh = new QPushButton(QStringLiteral("Atualizar"), this);
    refresh->setObjectName(QStringLiteral("Button2"));
    connect(organize, &QPushButton::clicked, this, &TFPagtoAlterar::Button1Click);
    connect(refresh, &QPushButton::clicked, this, &TFPagtoAlterar::Button2Click);
    RadioGroup1_ = new RadioGroup(QStringLiteral(" Filtro "),
                                  {QStringLiteral("Pendentes"), QStringLiteral("Pagas")}, 2, this);
    RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1_->setItemIndex(0);
    connect(RadioGroup1_, &RadioGroup::clicked, this, &TFPagtoAlterar::RadioGroup1Click);
    Panel1_ = makeInstallmentCount(this);

    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator);
    foot->addWidget(Edit1_);
    foot->addWidget(organize);
    foot->addWidget(refresh);
    foot->addWidget(RadioGroup1_);
    foot->addStretch();
    foot->addWidget(Panel1_);
    return foot;
}

void TFPagtoAlterar::LookupConta1Click() {
    // The stored codes of the levels below change only when picked there.
    LookupConta2_->clear();
    LookupConta3_->clear();
}

void TFPagtoAlterar::LookupConta2Click() {
    LookupConta3_->clear();
}

void TFPagtoAlterar::LookupConta2Enter() {
    if (TbPagtos->isEmpty()) return;
    standOn(tab_.TbConta1, TbPagtos, "CdConta1");
}

void TFPagtoAlterar::LookupConta3Enter() {
    if (TbPagtos->isEmpty()) return;
    standOn(tab_.TbConta1, TbPagtos, "CdConta1");
    standOn(tab_.TbConta2, TbPagtos, "CdConta2");
}

void TFPagtoAlterar::Button1Click() {
    SortFields sort = checkedSortFields(QStringLiteral("Pagtos"), Edit1_->text());
    if (!sort.refusal.isEmpty()) {
        Dialogs::instance().error(this, sort.refusal);
        Edit1_->setFocus();
        return;
    }
    try {
        TbPagtos->checkBrowseMode();
        TbPagtos->setSort(sort.order);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFPagtoAlterar::Button2Click() {
    try {
        TbPagtos->checkBrowseMode();
        TbPagtos->refresh();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
}

void TFPagtoAlterar::RadioGroup1Click() {
    try {
        TbPagtos->checkBrowseMode();
        showInstallments(*TbPagtos, RadioGroup1_->itemIndex() == 1);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFPagtoAlterar::DBGrid1KeyDown() {
    deleteCurrentInstallment(this, *TbPagtos);
    showCount();
}

void TFPagtoAlterar::showCount() {
    morven::showCount(Panel1_, *TbPagtos);
}

void TFPagtoAlterar::FormClose() {
    if (TbPagtos->isEditing()) TbPagtos->cancel();
    TbPagtos->close();
}

}  // namespace morven
