#include "tf_caixa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculator.h"
#include "cash_book_queries.h"
#include "cash_entry_removal.h"
#include "cash_period_panel.h"
#include "cash_report.h"
#include "cash_row_boxes.h"
#include "cash_row_list.h"
#include "cash_row_state.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "input_exits.h"
#include "query.h"
#include "record_editor.h"
#include "reload.h"
#include "report.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kCredito = QStringLiteral("Credito");
const QString kDebito = QStringLiteral("Debito");

}  // namespace

TFCaixa::TFCaixa(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent),
      tab_(tab),
      registry_(registry),
      queries_(std::make_unique<CashBookQueries>(tab, this)) {
    setObjectName(QStringLiteral("FCaixa"));
    setWindowTitle(QStringLiteral("Caixa"));
    for (const char* required : {"Historico", "Conta1", "Conta2"})
        queries_->QryCaixa->setFieldRequired(QString::fromLatin1(required), true);
    queries_->openAll(tab);
    tab.TbMorven->open();
    buildControls();
    defineEditor();
    queries_->QryCaixa->last();
    showPeriod();
    showCount();
    dsCaixaDataChange();
    defineRefresh();
}

void TFCaixa::defineRefresh() {
    CashBookQueries& q = *queries_;
    refreshOn(
        tab_.notices(),
        {// The period, the sums and the open rows: a receipt at the till, a
         // paid installment, a closing, another workstation's entries.
         {{q.QryCaixaFech, q.QryCaixaSum, q.QryCaixa},
          {QStringLiteral("Caixa"), QStringLiteral("CaixaFech"), QStringLiteral("FormaPagto")},
          [this] {
              showCount();
              showPeriod();
          }},
         {{q.QryConta1, q.QryConta2, q.QryConta3},
          {QStringLiteral("Conta1"), QStringLiteral("Conta2"), QStringLiteral("Conta3")}},
         {{q.TbContaTipo}, {QStringLiteral("ContaTipo")}}});
}

TFCaixa::~TFCaixa() {
    // The datasets outlive the queries' holder: their last notices find no screen.
    disconnect(queries_->dsCaixa, nullptr, this, nullptr);
}

void TFCaixa::buildControls() {
    CashBookQueries& q = *queries_;
    QHBoxLayout* bar = buildToolBar();
    buildRowBoxes();
    CashPeriodPanel period(this, q);
    period.start->setFocusPolicy(Qt::NoFocus);
    finalBalance_ = period.finalBalance;
    finalBalance_->setFocusPolicy(Qt::NoFocus);
    finalBalance_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    count_ = period.count;
    CashRowList list(this, q.dsCaixa, "DBGrid1", {255, "For. Pagto"}, QSize(900, 240));
    grid_ = list.grid;
    connect(grid_, &DBGrid::ctrlDeletePressed, this, &TFCaixa::DBGrid1KeyDown);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(row_->box);
    layout->addWidget(period.box);
    layout->addWidget(grid_, 1);
    layout->addWidget(list.navigator, 0, Qt::AlignLeft);

    connect(q.dsCaixa, &DataSource::dataChanged, this, &TFCaixa::dsCaixaDataChange);
    connect(q.dsCaixa, &DataSource::stateChanged, this, &TFCaixa::dsCaixaDataChange);
}

QHBoxLayout* TFCaixa::buildToolBar() {
    ToolRow bar(this);
    ButNovoCred_ = bar.add("ButNovoCred", "Novo Crédito", ActionIcon::NewCredit, this,
                           &TFCaixa::ButNovoCredClick);
    ButNovoDebi_ = bar.add("ButNovoDebi", "Novo Débito", ActionIcon::NewDebit, this,
                           &TFCaixa::ButNovoDebiClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFCaixa::ButCancelarClick);
    ButSalvar_ = bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFCaixa::ButSalvarClick);
    bar.addSpacing(16);
    print_ =
        bar.add("ToolButton3", "Imprimir", ActionIcon::Print, this, &TFCaixa::ToolButton3Click);
    bar.add("ToolButton7", "Calculadora", ActionIcon::Calculator, this, &TFCaixa::ToolButton7Click);
    bar.addSpacing(16);
    delete_ = bar.add("ToolButton2", "Deletar Registros", ActionIcon::Delete, this,
                      &TFCaixa::ToolButton2Click);
    closing_ = bar.add("ToolButton1", "Confirmar Lançamentos", ActionIcon::ConfirmEntries, this,
                       &TFCaixa::ToolButton1Click);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Sair", ActionIcon::Exit, this, &TFCaixa::closeScreen);
    bar.addStretch();
    return bar.layout();
}

void TFCaixa::buildRowBoxes() {
    row_ = std::make_unique<CashRowBoxes>(this, *queries_, tab_, registry_, false);
    for (int level = 1; level <= 3; ++level) {
        DBLookupComboBox* box = row_->conta[static_cast<size_t>(level - 1)];
        onEnter(box, [this, level] { enterAccount(level); });
        onExit(box, [this, level] { leaveAccount(level); });
        connect(box, &DBLookupComboBox::picked, this, [this, level] { accountPicked(level); });
    }
    connect(row_->kind, &DBLookupComboBox::picked, this, &TFCaixa::DBLookupComboBox1Click);
}

void TFCaixa::defineEditor() {
    editor_ = new RecordEditor(this, tab_.connection(), queries_->dsCaixa);
    editor_->bindButtons(nullptr, ButCancelar_, ButSalvar_);
    editor_->enableWhileBrowsing({ButNovoCred_, ButNovoDebi_, print_, delete_, closing_, grid_});
    editor_->setFirstBox(row_->doc, RecordEditor::Focus::BeforeNewRow);
    connect(editor_, &RecordEditor::saved, this, &TFCaixa::afterSave);
    connect(editor_, &RecordEditor::saveFailed, this, &TFCaixa::showStoredIfClosed);
    // A change is written only while the row is still open: another copy may
    // have confirmed it in a closing (or deleted it) since it was shown.
    Query* rows = queries_->QryCaixa;
    rows->checkWrite = [this](Dataset& d) {
        if (d.state() != Dataset::State::Insert)
            checkCashRowOpen(tab_.connection(), d.field(kCod).asInteger());
    };
}

int TFCaixa::currentKind() const {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || (rows->isEmpty() && !rows->isEditing())) return 0;
    return static_cast<int>(rows->field(QStringLiteral("CdTipo")).asInteger());
}

void TFCaixa::dsCaixaDataChange() {
    if (!editor_) return;
    editor_->updateState();
    const bool credit = currentKind() == 2;
    row_->credit->setEnabled(credit);
    row_->debit->setEnabled(!credit);
}

void TFCaixa::startRow(int kind) {
    editor_->startNew();
    Query* rows = queries_->QryCaixa;
    if (rows->state() != Dataset::State::Insert) return;
    rows->field(QStringLiteral("CdTipo")).setAsInteger(kind);
    rows->field(QStringLiteral("Ok")).setAsBoolean(false);
    dsCaixaDataChange();
}

void TFCaixa::ButNovoCredClick() {
    startRow(2);
}

void TFCaixa::ButNovoDebiClick() {
    startRow(3);
}

void TFCaixa::DBLookupComboBox1Click() {
    Query* rows = queries_->QryCaixa;
    if (!rows->isEditing()) return;
    // The amount follows the kind; an empty box stays as it is.
    const bool credit = currentKind() == 2;
    const QString from = credit ? kDebito : kCredito;
    const QString to = credit ? kCredito : kDebito;
    const Value amount = rows->field(from).value();
    if (!amount.isNull()) {
        rows->field(to).setValue(amount);
        rows->field(from).clear();
    }
    dsCaixaDataChange();
}

void TFCaixa::enterAccount(int level) {
    Query* rows = queries_->QryCaixa;
    const int kind = currentKind();
    if (kind != 2 && kind != 3) return;
    const QString side = kind == 2 ? QStringLiteral("(1,2)") : QStringLiteral("(1,3)");
    if (level == 1) {
        showAccounts(level, QStringLiteral("Where CdTipo in ") + side);
        return;
    }
    const QString parent = rows->field(QStringLiteral("Conta%1").arg(level - 1)).asString();
    // A code taken from the row, never typed text.
    const QString parentCode = parent.isEmpty() ? QStringLiteral("0") : parent;
    showAccounts(level,
                 QStringLiteral("Where %1 = %2")
                         .arg(level == 2 ? QStringLiteral("CdConta1") : QStringLiteral("CdConta2"),
                              parentCode) +
                     (kind == 2 ? QStringLiteral(" and CdTipo in (1,2)")
                                : QStringLiteral(" and  CdTipo in (1,3)")));
}

void TFCaixa::leaveAccount(int level) {
    showAccounts(level, QStringLiteral("Where Cod > 0"));
}

void TFCaixa::showAccounts(int level, const QString& line) {
    Query* list = queries_->accountList(level);
    try {
        list->close();
        list->setSqlLine(CashBookQueries::kWhereLine, line);
        list->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixa::accountPicked(int level) {
    auto box = [this](int n) { return row_->conta[static_cast<size_t>(n - 1)]; };
    if (level == 1) {
        box(2)->clear();
        box(3)->clear();
    } else if (level == 2) {
        if (box(1)->keyValue().isNull()) {
            box(1)->setFocus();
            box(2)->clear();
        }
        box(3)->clear();
    } else if (box(2)->keyValue().isNull()) {
        box(2)->setFocus();
        box(3)->clear();
    }
}

void TFCaixa::ButCancelarClick() {
    editor_->cancel();
}

void TFCaixa::ButSalvarClick() {
    editor_->save();
}

void TFCaixa::afterSave() {
    const qint64 cod = currentCod();
    try {
        reopenOn(cod);
        queries_->QryCaixaSum->close();
        queries_->QryCaixaSum->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
    showPeriod();
}

void TFCaixa::showStoredIfClosed() {
    // After a refused write: a row no longer open drops what was typed for
    // it, and the list, the sums and the balance show what is stored.
    Query* rows = queries_->QryCaixa;
    if (rows->state() != Dataset::State::Edit) return;
    const qint64 cod = rows->field(kCod).asInteger();
    try {
        if (cashRowState(tab_.connection(), cod) == CashRowState::Open) return;
        rows->cancel();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    showStored(cod);
}

void TFCaixa::showStored(qint64 cod) {
    try {
        reloadOnSameRow(*queries_->QryCaixaFech);
        reloadOnSameRow(*queries_->QryCaixaSum);
        reopenOn(cod);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
    showPeriod();
}

qint64 TFCaixa::currentCod() const {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || rows->isEmpty()) return 0;
    return rows->field(kCod).asInteger();
}

void TFCaixa::reopenOn(qint64 cod) {
    Query* rows = queries_->QryCaixa;
    rows->close();
    rows->open();
    if (cod) rows->locate(kCod, Value::integer(cod));
}

void TFCaixa::ToolButton2Click() {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || rows->isEmpty()) return;
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que Deseja Excluir Este Registro?")))
        return;
    CashEntryBlanking blanking(tab_.connection(), currentCod());
    deleteCurrent(blanking);
}

void TFCaixa::DBGrid1KeyDown() {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || rows->isEmpty() || rows->isEditing()) return;
    if (!Dialogs::instance().confirmOkCancel(this, QStringLiteral("Excluir o registro?"))) return;
    CashEntryRemoval removal(tab_.connection(), currentCod());
    deleteCurrent(removal);
}

void TFCaixa::deleteCurrent(OpenCashEntryDeletion& deletion) {
    // The cursor goes to the next row (the first when it was the last).
    queries_->QryCaixa->next();
    const qint64 next = currentCod();
    if (!runCommand(this, deletion).done()) {
        showStored(deletion.cod());
        return;
    }
    try {
        reopenOn(next);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixa::ToolButton3Click() {
    Query* rows = queries_->QryCaixa;
    if (rows->isActive()) rows->first();
    const CashReportSummary summary{
        QStringLiteral("Saldo Inicial: ") + queries_->openingBalance().toDisplayString(),
        QStringLiteral("Créditos: ") + queries_->creditSum().toDisplayString(),
        QStringLiteral("Débitos: ") + queries_->debitSum().toDisplayString(),
        QStringLiteral("Saldo Final: ") + finalBalance_->text(),
        {}};
    std::unique_ptr<Report> report = cashReport(rows, tab_.TbMorven, false, summary);
    Dialogs::instance().preview(this, *report);
}

void TFCaixa::ToolButton1Click() {
    if (registry_) registry_->open(screen::TFCaixaFech);
}

void TFCaixa::ToolButton7Click() {
    startCalculator(tab_.settings(), this);
}

void TFCaixa::Label5Click() {
    if (registry_) registry_->open(screen::TFContas);
}

void TFCaixa::Label8Click() {
    if (registry_) registry_->open(screen::TFFormaPagto);
}

void TFCaixa::showPeriod() {
    finalBalance_->setMoney(queries_->finalBalance());
}

void TFCaixa::showCount() {
    count_->setText(QString::number(queries_->QryCaixa->recordCount()));
}

void TFCaixa::FormClose() {
    editor_->close();
    queries_->closeAll();
}

}  // namespace morven
