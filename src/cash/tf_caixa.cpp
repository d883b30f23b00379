#include "tf_caixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculator.h"
#include "cash_book_queries.h"
#include "cash_entry_removal.h"
#include "cash_report.h"
#include "cash_row_boxes.h"
#include "cash_row_state.h"
#include "command.h"
#include "command_runner.h"
#include "count_panel.h"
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
    auto* bar = new QHBoxLayout;
    auto tool = [this, bar](const char* name, const char* hint, const char* icon) {
        QToolButton* b = makeToolButton(this, QString::fromLatin1(name), QString::fromUtf8(hint),
                                        QString::fromLatin1(icon));
        bar->addWidget(b);
        return b;
    };
    ButNovoCred_ = tool("ButNovoCred", "Novo Crédito", "creditos");
    ButNovoDebi_ = tool("ButNovoDebi", "Novo Débito", "novo");
    ButCancelar_ = tool("ButCancelar", "Cancelar", "cancelar");
    ButSalvar_ = tool("ButSalvar", "Salvar", "salvar");
    bar->addSpacing(16);
    print_ = tool("ToolButton3", "Imprimir", "relatorio");
    QToolButton* calculator = tool("ToolButton7", "Calculadora", "calculadora");
    bar->addSpacing(16);
    delete_ = tool("ToolButton2", "Deletar Registros", "cancelar");
    closing_ = tool("ToolButton1", "Confirmar Lançamentos", "caixa");
    bar->addSpacing(16);
    QToolButton* exit = tool("ToolButton5", "Sair", "sair");
    bar->addStretch();
    connect(ButNovoCred_, &QToolButton::clicked, this, &TFCaixa::ButNovoCredClick);
    connect(ButNovoDebi_, &QToolButton::clicked, this, &TFCaixa::ButNovoDebiClick);
    connect(ButCancelar_, &QToolButton::clicked, this, &TFCaixa::ButCancelarClick);
    connect(ButSalvar_, &QToolButton::clicked, this, &TFCaixa::ButSalvarClick);
    connect(print_, &QToolButton::clicked, this, &TFCaixa::ToolButton3Click);
    connect(calculator, &QToolButton::clicked, this, &TFCaixa::ToolButton7Click);
    connect(delete_, &QToolButton::clicked, this, &TFCaixa::ToolButton2Click);
    connect(closing_, &QToolButton::clicked, this, &TFCaixa::ToolButton1Click);
    connect(exit, &QToolButton::clicked, this, &TFCaixa::closeScreen);

    row_ = std::make_unique<CashRowBoxes>(this, q, tab_, registry_, false);
    for (int level = 1; level <= 3; ++level) {
        DBLookupComboBox* box = row_->conta[static_cast<size_t>(level - 1)];
        onEnter(box, [this, level] { enterAccount(level); });
        onExit(box, [this, level] { leaveAccount(level); });
    }
    for (int level = 1; level <= 3; ++level)
        connect(row_->conta[static_cast<size_t>(level - 1)], &DBLookupComboBox::picked, this,
                [this, level] { accountPicked(level); });
    connect(row_->kind, &DBLookupComboBox::picked, this, &TFCaixa::DBLookupComboBox1Click);

    auto* period = new QGroupBox(QStringLiteral("Período"), this);
    auto* p = new QGridLayout(period);
    auto* start = new DBDateEdit(this);
    start->setObjectName(QStringLiteral("DBDateEdit2"));
    start->setDataSource(q.dsCaixaFech);
    start->setDataField(QStringLiteral("DataInicial"));
    start->setReadOnly(true);
    start->setFocusPolicy(Qt::NoFocus);
    auto shown = [this](const char* name, DataSource* source, const char* field) {
        auto* e = new DBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    finalBalance_ = new CurrencyEdit(this);
    finalBalance_->setObjectName(QStringLiteral("CurrencyEdit1"));
    finalBalance_->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    finalBalance_->setReadOnly(true);
    finalBalance_->setFocusPolicy(Qt::NoFocus);
    finalBalance_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    count_ = makeCountPanel(this, 60);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"Data Inicial", start},
        {"Saldo Inicial", shown("DBEdit5", q.dsCaixaFech, "SaldoInicial")},
        {"Creditos", shown("DBEdit6", q.dsCaixaSum, "Expr1000")},
        {"Debitos", shown("DBEdit7", q.dsCaixaSum, "Expr1001")},
        {"Saldo Final", finalBalance_}};
    int col = 0;
    for (const auto& [label, box] : boxes) {
        p->addWidget(new QLabel(QString::fromUtf8(label), this), 0, col);
        box->setMinimumWidth(110);
        p->addWidget(box, 1, col++);
    }
    p->addWidget(new QLabel(QStringLiteral("Registros"), this), 0, col);
    p->addWidget(count_, 1, col);

    grid_ = new DBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setDataSource(q.dsCaixa);
    addCashColumns(grid_, 255, QStringLiteral("For. Pagto"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(900, 240);
    connect(grid_, &DBGrid::ctrlDeletePressed, this, &TFCaixa::DBGrid1KeyDown);
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(q.dsCaixa);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(row_->box);
    layout->addWidget(period);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    connect(q.dsCaixa, &DataSource::dataChanged, this, &TFCaixa::dsCaixaDataChange);
    connect(q.dsCaixa, &DataSource::stateChanged, this, &TFCaixa::dsCaixaDataChange);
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
    QString line;
    if (level == 1) {
        line = QStringLiteral("Where CdTipo in ") + side;
    } else {
        const QString parent = rows->field(QStringLiteral("Conta%1").arg(level - 1)).asString();
        // A code taken from the row, never typed text.
        const QString parentCode = parent.isEmpty() ? QStringLiteral("0") : parent;
        line = QStringLiteral("Where %1 = %2")
                   .arg(level == 2 ? QStringLiteral("CdConta1") : QStringLiteral("CdConta2"),
                        parentCode) +
               (kind == 2 ? QStringLiteral(" and CdTipo in (1,2)")
                          : QStringLiteral(" and  CdTipo in (1,3)"));
    }
    Query* list =
        level == 1 ? queries_->QryConta1 : (level == 2 ? queries_->QryConta2 : queries_->QryConta3);
    try {
        list->close();
        list->setSqlLine(2, line);
        list->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixa::leaveAccount(int level) {
    Query* list =
        level == 1 ? queries_->QryConta1 : (level == 2 ? queries_->QryConta2 : queries_->QryConta3);
    try {
        list->close();
        list->setSqlLine(2, QStringLiteral("Where Cod > 0"));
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
    const qint64 cod = currentCod();
    // The cursor goes to the next row (the first when it was the last).
    rows->next();
    const qint64 next = currentCod();
    Command blank(tab_.connection());
    blank.checking([this, cod] { return cashRowRefusal(tab_.connection(), cod); });
    blank.doing([this, cod] { blankCashEntry(tab_.connection(), cod); });
    if (!runCommand(this, blank).done()) {
        showStored(cod);
        return;
    }
    try {
        reopenOn(next);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixa::DBGrid1KeyDown() {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || rows->isEmpty() || rows->isEditing()) return;
    if (!Dialogs::instance().confirmOkCancel(this, QStringLiteral("Excluir o registro?"))) return;
    const qint64 cod = currentCod();
    rows->next();
    const qint64 next = currentCod();
    Command removal(tab_.connection());
    removal.checking([this, cod] { return cashRowRefusal(tab_.connection(), cod); });
    removal.doing([this, cod] { removeCashEntry(tab_.connection(), cod); });
    if (!runCommand(this, removal).done()) {
        showStored(cod);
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
        QStringLiteral("Saldo Final: ") + finalBalance_->text()};
    std::unique_ptr<Report> report = cashReport(rows, tab_.TbMorven, false, summary);
    Dialogs::instance().preview(this, *report);
}

void TFCaixa::ToolButton1Click() {
    if (registry_) registry_->open(screen::TFCaixaFech);
}

void TFCaixa::ToolButton7Click() {
    startCalculator(tab_.settings());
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
