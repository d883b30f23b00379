#include "tf_pagto_parcelas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "account_rows.h"
#include "catalog.h"
#include "checked_line_edit.h"
#include "command_runner.h"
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
#include "plus_label.h"
#include "query.h"
#include "radio_group.h"
#include "screen_names.h"
#include "spin_edit.h"
#include "tab.h"
#include "table.h"
#include "typed_text.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");

// The length of a text column of the installments, as the catalog declares it.
int installmentLength(const char* column) {
    return Catalog::instance()
        .table(QStringLiteral("Pagtos"))
        ->column(QString::fromLatin1(column))
        ->length;
}

DBLookupComboBox* unboundLookup(QWidget* parent, const char* name, DataSource* list) {
    auto* box = new DBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list);
    box->setKeyField(kCod);
    box->setListField(kNome);
    box->setDropDownRows(21);
    box->setMinimumWidth(260);
    return box;
}

}  // namespace

TFPagtoParcelas::TFPagtoParcelas(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPagtoParcelas"));
    setWindowTitle(QStringLiteral("Laçamento de Contas a Vencer"));

    Connection* c = &tab.connection();
    TbConta1 = new Table(c, QStringLiteral("Conta1"), this);
    TbConta1->setSort(kNome);
    TbConta2 = new Table(c, QStringLiteral("Conta2"), this);
    TbConta2->setSort(QStringLiteral("CDConta1, Nome"));
    TbConta2->setMaster(TbConta1, kCod, QStringLiteral("CDConta1"));
    TbConta3 = new Table(c, QStringLiteral("Conta3"), this);
    TbConta3->setSort(QStringLiteral("CdConta2, Nome"));
    TbConta3->setMaster(TbConta2, kCod, QStringLiteral("CdConta2"));
    TbPagto = makeInstallmentList(c, false, this);
    TbPagto->setObjectName(QStringLiteral("TbPagto"));
    addInstallmentLookups(*TbPagto, tab);
    TbPagto->setDisplayFormat(QStringLiteral("Valor"), QStringLiteral(",0.00"));
    dsPagto = new DataSource(TbPagto, this);
    dsConta1 = new DataSource(TbConta1, this);
    dsConta2 = new DataSource(TbConta2, this);
    dsConta3 = new DataSource(TbConta3, this);

    // FormCreate: the shared lists, then the screen's own tables.
    tab.TbCedente->open();
    tab.TbFormaPagto->open();
    tab.TbConta1->open();
    tab.TbConta2->open();
    tab.TbConta3->open();
    TbPagto->open();
    TbConta1->open();
    TbConta2->open();
    TbConta3->open();

    buildControls(registry);
    DateEdit1_->setDate(Dates::today());
    DateEdit2_->setDate(Dates::today());
    RxSpinChange();
    showCount();
    const QStringList accounts{QStringLiteral("Conta1"), QStringLiteral("Conta2"),
                               QStringLiteral("Conta3")};
    refreshOn(tab.notices(),
              {// The open installments (and the names they show), whoever wrote them.
               {{TbPagto},
                {QStringLiteral("Pagtos"), QStringLiteral("Cedente"), QStringLiteral("Conta1"),
                 QStringLiteral("Conta2")},
                [this] { showCount(); }},
               // An account added in the chart shows at once in the drop-downs.
               {{TbConta1, TbConta2, TbConta3}, accounts}});
}

void TFPagtoParcelas::buildControls(ScreenRegistry* registry) {
    makeEntryBoxes();
    connect(RxSpin_, &QSpinBox::valueChanged, this, &TFPagtoParcelas::RxSpinChange);
    connect(RxCalcEdit1_, &CurrencyEdit::valueChanged, this, &TFPagtoParcelas::RxSpinChange);
    connect(DateEdit2_, &QLineEdit::editingFinished, this, &TFPagtoParcelas::DateEdit2Exit);
    connect(DateEdit2_, &DBDateEdit::dateChanged, this, &TFPagtoParcelas::DateEdit2Exit);
    connect(RadioGroup1_, &RadioGroup::clicked, this, &TFPagtoParcelas::RadioGroup1Click);
    connect(LookupConta1_, &DBLookupComboBox::picked, this, &TFPagtoParcelas::LookupConta1Click);
    connect(LookupConta2_, &DBLookupComboBox::picked, this, &TFPagtoParcelas::LookupConta2Click);
    connect(Button1_, &QPushButton::clicked, this, &TFPagtoParcelas::Button1Click);

    QGroupBox* entry = layOutEntry(registry);

    FormBuilder form(this, dsPagto);
    DBGrid1_ = form.listGrid("DBGrid1", dsPagto,
                             {{"Doc", "Doc", 70},
                              {"Ce_dente", "Cedente", 226},
                              {"Con_ta1", "Conta1", 130},
                              {"Con_ta2", "Conta2", 130},
                              {"DataVcto", "DataVcto", 84},
                              {"Parcela", "Parcela", 60},
                              {"Valor", "Valor", 85, Qt::AlignRight}},
                             QSize(780, 220));
    connect(DBGrid1_, &DBGrid::ctrlDeletePressed, this, &TFPagtoParcelas::DBGrid1KeyDown);
    Panel1_ = makeInstallmentCount(this);

    auto* list = new QGroupBox(QStringLiteral("Lista de Contas"), this);
    auto* l = new QVBoxLayout(list);
    l->addWidget(DBGrid1_, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(Panel1_);
    l->addLayout(foot);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(list, 1);

    QWidget* order[] = {RxSpin_,       EditDoc_,      LookupFornecedor_, LookupConta1_,
                        LookupConta2_, LookupConta3_, LookupFormaPgto_,  DateEdit1_,
                        DateEdit2_,    RxCalcEdit1_,  EditObs_,          RadioGroup1_,
                        Button1_,      DBGrid1_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFPagtoParcelas::makeEntryBoxes() {
    RxSpin_ = new SpinEdit(this);
    RxSpin_->setObjectName(QStringLiteral("RxSpin"));
    RxSpin_->setRange(1, 72);
    RxSpin_->setValue(1);
    EditDoc_ = new QLineEdit(this);
    EditDoc_->setObjectName(QStringLiteral("EditDoc"));
    EditDoc_->setMaxLength(installmentLength("Doc"));
    EditDoc_->setValidator(new UpperCaseValidator(EditDoc_));
    LookupFornecedor_ = unboundLookup(this, "LookupFornecedor", tab_.dsCedente);
    LookupConta1_ = unboundLookup(this, "LookupConta1", dsConta1);
    LookupConta2_ = unboundLookup(this, "LookupConta2", dsConta2);
    LookupConta3_ = unboundLookup(this, "LookupConta3", dsConta3);
    LookupFormaPgto_ = unboundLookup(this, "LookupFormaPgto", tab_.dsFormaPagto);
    DateEdit1_ = new DBDateEdit(this);
    DateEdit1_->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2_ = new DBDateEdit(this);
    DateEdit2_->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit3_ = new DBDateEdit(this);
    DateEdit3_->setObjectName(QStringLiteral("DateEdit3"));
    DateEdit3_->setReadOnly(true);
    DateEdit3_->setFocusPolicy(Qt::NoFocus);
    RxCalcEdit1_ = new CurrencyEdit(this);
    RxCalcEdit1_->setObjectName(QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1_->setValue(0);
    CurrencyEdit2_ = new CurrencyEdit(this);
    CurrencyEdit2_->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2_->setReadOnly(true);
    CurrencyEdit2_->setFocusPolicy(Qt::NoFocus);
    EditObs_ = new QLineEdit(this);
    EditObs_->setObjectName(QStringLiteral("EditObs"));
    EditObs_->setMaxLength(installmentLength("Obs"));
    EditObs_->setValidator(new OneLineTextValidator(EditObs_));
    RadioGroup1_ =
        new RadioGroup(QStringLiteral(" Lançamento "),
                       {QStringLiteral("Semana"), QStringLiteral("Quinzena"), QStringLiteral("Mes"),
                        QStringLiteral("Bimestre"), QStringLiteral("Trimestre"),
                        QStringLiteral("Semestre"), QStringLiteral("Ano")},
                       2, this);
    RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1_->setItemIndex(static_cast<int>(DuePeriod::Month));
    Button1_ = new QPushButton(QStringLiteral("Lançar"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
}

QGroupBox* TFPagtoParcelas::layOutEntry(ScreenRegistry* registry) {
    FormBuilder form(this, nullptr, registry);
    auto* entry = new QGroupBox(this);
    auto* g = new QGridLayout(entry);
    g->addWidget(form.label("Qtd. Pcs"), 0, 0);
    g->addWidget(RxSpin_, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Doc"), 0, 2, Qt::AlignRight);
    g->addWidget(EditDoc_, 0, 3);
    g->addWidget(form.plus("Label3", "Cedente +", screen::TFPagtoCedente), 1, 0);
    g->addWidget(LookupFornecedor_, 1, 1, 1, 3);
    placeAccountRows(form, g, 2, {LookupConta1_, LookupConta2_, LookupConta3_});
    g->addWidget(form.plus("Label4", "Forma Pagto +", screen::TFFormaPagto), 5, 0);
    g->addWidget(LookupFormaPgto_, 5, 1, 1, 3);
    g->addWidget(form.label("Data Registro"), 0, 4, Qt::AlignRight);
    g->addWidget(DateEdit1_, 0, 5);
    g->addWidget(form.label("Data 1º Vcto"), 1, 4, Qt::AlignRight);
    g->addWidget(DateEdit2_, 1, 5);
    g->addWidget(form.label("Valor"), 2, 4, Qt::AlignRight);
    g->addWidget(RxCalcEdit1_, 2, 5);
    g->addWidget(form.label("Total"), 3, 4, Qt::AlignRight);
    g->addWidget(CurrencyEdit2_, 3, 5);
    g->addWidget(form.label("Data Ultimo Vcto"), 4, 4, Qt::AlignRight);
    g->addWidget(DateEdit3_, 4, 5);
    g->addWidget(form.label("Obs"), 6, 0);
    g->addWidget(EditObs_, 6, 1, 1, 3);
    g->addWidget(RadioGroup1_, 0, 6, 6, 1);
    g->addWidget(Button1_, 6, 6);
    g->setColumnStretch(3, 1);
    return entry;
}

void TFPagtoParcelas::RxSpinChange() {
    const int count = RxSpin_->value();
    CurrencyEdit2_->setValue(count * RxCalcEdit1_->value());
    RadioGroup1_->setEnabled(count > 1);
    DateEdit2Exit();
}

void TFPagtoParcelas::DateEdit2Exit() {
    const int index = RadioGroup1_->itemIndex();
    const DuePeriod period = index < 0 ? DuePeriod::Month : static_cast<DuePeriod>(index);
    DateEdit3_->setDate(lastDueDatePreview(DateEdit2_->date(), RxSpin_->value(), period));
}

void TFPagtoParcelas::RadioGroup1Click() {
    DateEdit2Exit();
}

void TFPagtoParcelas::LookupConta1Click() {
    // A second or third level chosen under another first level no longer fits.
    LookupConta2_->clear();
    LookupConta3_->clear();
}

void TFPagtoParcelas::LookupConta2Click() {
    LookupConta3_->clear();
}

InstallmentBill TFPagtoParcelas::typedBill() const {
    InstallmentBill bill;
    bill.count = RxSpin_->value();
    const int index = RadioGroup1_->itemIndex();
    if (index >= 0)
        bill.period = static_cast<DuePeriod>(index);
    else
        bill.period.reset();
    bill.doc = EditDoc_->text().trimmed();
    bill.creditor = LookupFornecedor_->keyValue();
    bill.account1 = LookupConta1_->keyValue();
    bill.account2 = LookupConta2_->keyValue();
    bill.account3 = LookupConta3_->keyValue();
    bill.paymentMethod = LookupFormaPgto_->keyValue();
    bill.registered = DateEdit1_->date();
    bill.firstDue = DateEdit2_->date();
    bill.value = static_cast<double>(RxCalcEdit1_->value());
    bill.obs = EditObs_->text();
    return bill;
}

QWidget* TFPagtoParcelas::boxOf(BillRefusal::Box box) const {
    using Box = BillRefusal::Box;
    switch (box) {
        case Box::Period:
            return RadioGroup1_;
        case Box::Doc:
            return EditDoc_;
        case Box::Creditor:
            return LookupFornecedor_;
        case Box::Account1:
            return LookupConta1_;
        case Box::Account2:
            return LookupConta2_;
        case Box::PaymentMethod:
            return LookupFormaPgto_;
        case Box::Registered:
            return DateEdit1_;
        case Box::FirstDue:
            return DateEdit2_;
        case Box::Value:
            return RxCalcEdit1_;
    }
    return nullptr;
}

void TFPagtoParcelas::Button1Click() {
    // A refused text in the focused box is not launched as its last good value.
    if (!checkFocusedInput()) return;
    const InstallmentBill bill = typedBill();
    if (std::optional<BillRefusal> refusal = billRefusal(bill)) {
        Dialogs::instance().information(this, refusal->text);
        if (QWidget* box = boxOf(refusal->box)) box->setFocus();
        return;
    }
    InstallmentEntry entry(tab_.connection(), bill);
    if (!runCommand(this, entry).done()) return;
    resetEntry(bill.firstDue);
    Dialogs::instance().information(
        this, QString::number(bill.count) + QStringLiteral(" Parcelas lançadas com sucesso!"));
    RxSpin_->setFocus();
    showCount();
}

void TFPagtoParcelas::resetEntry(const QDate& firstDue) {
    EditDoc_->clear();
    LookupConta1_->clear();
    LookupConta2_->clear();
    LookupConta3_->clear();
    LookupFornecedor_->clear();
    RxCalcEdit1_->setValue(0);
    DateEdit2_->setDate(firstDue);
    RxSpinChange();
}

void TFPagtoParcelas::DBGrid1KeyDown() {
    deleteCurrentInstallment(this, *TbPagto);
    showCount();
}

void TFPagtoParcelas::showCount() {
    morven::showCount(Panel1_, *TbPagto);
}

void TFPagtoParcelas::FormClose() {
    TbConta3->close();
    TbConta2->close();
    TbConta1->close();
}

}  // namespace morven
