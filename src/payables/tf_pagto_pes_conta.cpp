/*
 * Runs one account-level query over the installments and shows the rows with their sums. The
 * constructor builds the datasets, then the controls bound to them, then registers what to reload
 * on the tab's notices. A level button leads to runLevel, which turns the boxes into one condition
 * line and hands it to both queries, so the grid and the total describe the same rows. Account and
 * state picks go through closeList instead, which closes both queries; the dates are read only
 * when a level runs.
 */
#include "tf_pagto_pes_conta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>

#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "form_builder.h"
#include "installment_count.h"
#include "installment_deletion.h"
#include "installment_fields.h"
#include "installment_list.h"
#include "payment_selection.h"
#include "query.h"
#include "radio_group.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");

}  // namespace

TFPagtoPesConta::TFPagtoPesConta(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPagtoPesConta"));
    setWindowTitle(QStringLiteral("Consulta de Pagamentos / Contas"));

    Connection* c = &tab.connection();
    TbConta1 = new Table(c, QStringLiteral("Conta1"), this);
    TbConta1->setSort(kNome);
    TbConta2 = new Table(c, QStringLiteral("Conta2"), this);
    TbConta2->setSort(kNome);
    // Conta2 follows the current row of Conta1, and Conta3 that of Conta2, so each lower box
    // offers the accounts under the one picked above it.
    TbConta2->setMaster(TbConta1, kCod, QStringLiteral("CDConta1"));
    TbConta3 = new Table(c, QStringLiteral("Conta3"), this);
    TbConta3->setSort(kNome);
    TbConta3->setMaster(TbConta2, kCod, QStringLiteral("CdConta2"));
    // Built but not opened by this constructor: the rows wait until runLevel supplies its own
    // condition.
    QryPagtos =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From Pagtos"),
                   QStringLiteral("Where PgtoOk = False"), QStringLiteral("Order by DataVcto")},
                  this);
    QryPagtos->setObjectName(QStringLiteral("QryPagtos"));
    // Forma_Pagto here and T_otal below are also column names of the grid in buildControls; a
    // rename has to be made in both places.
    addInstallmentLookups(*QryPagtos, tab, QStringLiteral("Forma_Pagto"));
    addInstallmentTotal(*QryPagtos, QStringLiteral("T_otal"), QStringLiteral(",0.00"));
    for (const char* money : {"Valor", "Juros", "Desconto"})
        QryPagtos->setDisplayFormat(QString::fromLatin1(money), QStringLiteral(",0.00"));
    QryTotal = makeInstallmentSums(c, this);
    QryTotal->setObjectName(QStringLiteral("QryTotal"));
    dsPagtos = new DataSource(QryPagtos, this);
    dsTotal = new DataSource(QryTotal, this);

    // These tables are reached through the tab rather than created here, so FormClose leaves them
    // open; it closes only the screen's own datasets.
    for (Table* t : {tab.TbCedente, tab.TbConta1, tab.TbConta2, tab.TbConta3, tab.TbFormaPagto})
        t->open();
    // Masters open before the tables that follow them; FormClose goes the opposite way.
    TbConta1->open();
    TbConta2->open();
    TbConta3->open();
    buildControls();
    // Date1_ and Date2_ exist only after buildControls. addMonths keeps to the end of a shorter
    // month: on 31 May of a leap year the range starts on 29 February.
    Date1_->setDate(Dates::today().addMonths(-3));
    Date2_->setDate(Dates::today());
    const QStringList accounts{QStringLiteral("Conta1"), QStringLiteral("Conta2"),
                               QStringLiteral("Conta3")};
    // Registered after buildControls because the first entry's callback writes to Panel1_, which
    // is created there.
    refreshOn(tab.notices(),
              {// The listed installments on the same selection (a closed list
               // stays closed), and the names they show.
               {{QryPagtos},
                QStringList{QStringLiteral("Pagtos"), QStringLiteral("Cedente"),
                            QStringLiteral("FormaPagto")} +
                    accounts,
                [this] { morven::showCount(Panel1_, *QryPagtos); }},
               // The total covers the listed rows, after a deletion here too.
               {{QryTotal}, {QStringLiteral("Pagtos")}, {}, true},
               {{TbConta1, TbConta2, TbConta3}, accounts}});
}

void TFPagtoPesConta::buildControls() {
    QGroupBox* selection = buildSelection();
    FormBuilder form(this, dsPagtos);
    DBGrid* grid = form.listGrid("DBGrid2", dsPagtos,
                                 {{"Doc", "Doc", 60},
                                  {"Ce_dente", "Cedente", 240},
                                  {"Con_ta1", "Conta 1", 130},
                                  {"Con_ta2", "Conta 2", 130},
                                  {"Parcela", "Parcela", 50},
                                  {"Forma_Pagto", "Forma Pagto", 110},
                                  {"DataVcto", "Data Vcto", 84},
                                  {"DataPgto", "Data Pgto", 84},
                                  {"Valor", "Valor", 80, Qt::AlignRight},
                                  {"Juros", "Juros", 50, Qt::AlignRight},
                                  {"Desconto", "Desc", 50, Qt::AlignRight},
                                  {"T_otal", "Total", 100, Qt::AlignRight}},
                                 QSize(1180, 260));
    // The handler reloads nothing itself; the list, the count and the total follow through the
    // Pagtos entries given to refreshOn.
    connect(grid, &DBGrid::ctrlDeletePressed, this,
            [this] { deleteCurrentInstallment(this, *QryPagtos); });
    // A second builder on dsTotal, so that "Total" is read from the sums query and not from the
    // listed row.
    FormBuilder sums(this, dsTotal);
    CurrencyEdit* total = sums.currencyEdit("DBEditTotal", "Total", 130);
    // The sum is computed, so it can be neither edited nor reached with the Tab key.
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    Panel1_ = makeInstallmentCount(this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(Panel1_);
    foot->addStretch();
    foot->addWidget(form.label("Total"));
    foot->addWidget(total);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusPanel2_ = new QLabel(this);
    StatusPanel2_->setObjectName(QStringLiteral("StatusPanel2"));
    status->addWidget(new QLabel(QStringLiteral("Consulta Pagtos"), this));
    status->addWidget(StatusPanel2_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selection);
    layout->addWidget(grid, 1);
    layout->addLayout(foot);
    layout->addWidget(status);
}

QGroupBox* TFPagtoPesConta::buildSelection() {
    FormBuilder form(this, dsPagtos);
    auto lookup = [this](const char* name, Table* list) {
        auto* box = new DBLookupComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // The box owns its data source, so the two are destroyed together; the table stays with
        // the screen.
        box->setListSource(new DataSource(list, box));
        box->setKeyField(kCod);
        box->setListField(kNome);
        box->setDropDownRows(21);
        box->setMinimumWidth(200);
        return box;
    };
    LookupConta1_ = lookup("LookupConta1", TbConta1);
    LookupConta2_ = lookup("LookupConta2", TbConta2);
    LookupConta3_ = lookup("LookupConta3", TbConta3);
    connect(LookupConta1_, &DBLookupComboBox::picked, this, &TFPagtoPesConta::LookupConta1Click);
    connect(LookupConta2_, &DBLookupComboBox::picked, this, &TFPagtoPesConta::LookupConta2Click);
    connect(LookupConta3_, &DBLookupComboBox::picked, this, &TFPagtoPesConta::LookupConta3Click);
    Date1_ = new DBDateEdit(this);
    Date1_->setObjectName(QStringLiteral("Date1"));
    Date2_ = new DBDateEdit(this);
    Date2_->setObjectName(QStringLiteral("Date2"));
    RadioGroup1_ = new RadioGroup(
        QStringLiteral(" Mostrar Contas "),
        {QStringLiteral("Abertas"), QStringLiteral("Pagas"), QStringLiteral("Tudo")}, 3, this);
    RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    // Chosen before the signal is connected: closeList writes to Panel1_, which is still null
    // while this method runs. The order of the items is a contract with runLevel, which reads 0 as
    // open, 1 as paid and anything else as all.
    RadioGroup1_->setItemIndex(2);
    connect(RadioGroup1_, &RadioGroup::clicked, this, &TFPagtoPesConta::RadioGroup1Click);

    auto* selection = new QGroupBox(this);
    auto* g = new QGridLayout(selection);
    const std::array<DBLookupComboBox*, 3> boxes{LookupConta1_, LookupConta2_, LookupConta3_};
    for (int n = 1; n <= 3; ++n) {
        auto* button = new QPushButton(QStringLiteral("Conta%1").arg(n), this);
        button->setObjectName(QStringLiteral("Button%1").arg(n));
        // n is captured by value because the loop is over long before a click. For n = 2 the row
        // index is 1, the box is LookupConta2_ and the button runs level 2.
        connect(button, &QPushButton::clicked, this, [this, n] { runLevel(n); });
        g->addWidget(new QLabel(QStringLiteral("Conta %1").arg(n), this), n - 1, 0);
        g->addWidget(boxes[static_cast<size_t>(n - 1)], n - 1, 1);
        g->addWidget(button, n - 1, 2);
    }
    g->addWidget(form.label("Data Ini."), 0, 3, Qt::AlignRight);
    g->addWidget(Date1_, 0, 4);
    g->addWidget(form.label("Data Fim"), 1, 3, Qt::AlignRight);
    g->addWidget(Date2_, 1, 4);
    g->addWidget(RadioGroup1_, 0, 5, 3, 1);
    // Column 6 holds nothing; it takes the spare width so the controls stay together at the left.
    g->setColumnStretch(6, 1);
    return selection;
}

// Empties the result when it no longer matches the boxes. The count is refreshed last so that it
// describes the closed list.
void TFPagtoPesConta::closeList() {
    QryPagtos->close();
    QryTotal->close();
    morven::showCount(Panel1_, *QryPagtos);
}

void TFPagtoPesConta::LookupConta1Click() {
    // The lower levels were picked under the previous account, so they are cleared along with the
    // result; LookupConta2Click likewise clears only the level below it, and the third level has
    // none.
    LookupConta2_->clear();
    LookupConta3_->clear();
    closeList();
}

void TFPagtoPesConta::LookupConta2Click() {
    LookupConta3_->clear();
    closeList();
}

void TFPagtoPesConta::LookupConta3Click() {
    closeList();
}

// The state enters the condition only in runLevel, so rows fetched under the former state must not
// stay on view.
void TFPagtoPesConta::RadioGroup1Click() {
    closeList();
}

// level must be 1 to 3, as it indexes the boxes and names the column. Only that level's account
// filters: runLevel(2) reads LookupConta2_ and selects on CdConta2, whatever the other two boxes
// hold.
void TFPagtoPesConta::runLevel(int level) {
    const std::array<DBLookupComboBox*, 3> boxes{LookupConta1_, LookupConta2_, LookupConta3_};
    const Value account = boxes[static_cast<size_t>(level - 1)]->keyValue();
    // With no account picked the press does nothing: no message appears and the current list
    // stays.
    if (account.isNull()) return;
    const QDate start = Date1_->date();
    const QDate end = Date2_->date();
    Dialogs& dialogs = Dialogs::instance();
    if (!start.isValid() || !end.isValid()) {
        // Focus goes to the first date that is not valid, so Date1_ gets it when both are missing.
        dialogs.message(this, QStringLiteral("Entre com as datas da consulta!"));
        (start.isValid() ? Date2_ : Date1_)->setFocus();
        return;
    }
    // All is the starting value, so index 2, or no choice at all, falls through both tests to it.
    PaymentState state = PaymentState::All;
    QString caption = QStringLiteral("Consulta de Todas Contas entre ");
    if (RadioGroup1_->itemIndex() == 0) {
        state = PaymentState::Open;
        caption = QStringLiteral("Consulta de Contas A VENCER entre ");
    } else if (RadioGroup1_->itemIndex() == 1) {
        state = PaymentState::Paid;
        caption = QStringLiteral("Consulta de Contas Pagas entre ");
    }
    const QString line = selectionLine(QStringLiteral("CdConta%1").arg(level), account.toInteger(),
                                       start, end, state, false);
    const QString shortDate = QStringLiteral("dd/MM/yyyy");
    // For paid installments in March 2024 this reads "Consulta de Contas Pagas entre 01/03/2024  à
    // 31/03/2024".
    StatusPanel2_->setText(caption + start.toString(shortDate) + QStringLiteral("  à  ") +
                           end.toString(shortDate));
    try {
        // Both queries get the same line in one call, which keeps the total in step with the rows.
        selectInstallments(line, {QryTotal, QryPagtos});
    } catch (const DataError& e) {
        dialogs.error(this, e.fullText());
    }
    // Outside the try block, so the count is brought up to date after a failed run too.
    morven::showCount(Panel1_, *QryPagtos);
}

void TFPagtoPesConta::FormClose() {
    // Details close before their masters, so no table is left following one that is already
    // closed.
    TbConta3->close();
    TbConta2->close();
    TbConta1->close();
    QryPagtos->close();
    QryTotal->close();
}

}  // namespace morven
