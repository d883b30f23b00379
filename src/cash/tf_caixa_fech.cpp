#include "tf_caixa_fech.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculator.h"
#include "cash_book_queries.h"
#include "cash_closing.h"
#include "cash_row_boxes.h"
#include "command_runner.h"
#include "count_panel.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "query.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

TFCaixaFech::TFCaixaFech(TTab& tab, QWidget* parent)
    : ChildScreen(parent), tab_(tab), queries_(std::make_unique<CashBookQueries>(tab, this)) {
    setObjectName(QStringLiteral("FCaixaFech"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    queries_->openAll(tab);
    buildControls();
    finalBalance_->setMoney(queries_->finalBalance());
    showCount();
    CashBookQueries& q = *queries_;
    refreshOn(
        tab.notices(),
        {// The period, the open rows and their sums: an entry, a receipt, a
         // payment or a closing here or at another workstation.
         {{q.QryCaixaFech, q.QryCaixaSum, q.QryCaixa},
          {QStringLiteral("Caixa"), QStringLiteral("CaixaFech"), QStringLiteral("FormaPagto")},
          [this] {
              showCount();
              showFinalBalance();
          }},
         {{q.QryConta1, q.QryConta2, q.QryConta3},
          {QStringLiteral("Conta1"), QStringLiteral("Conta2"), QStringLiteral("Conta3")}},
         {{q.TbContaTipo}, {QStringLiteral("ContaTipo")}}});
}

TFCaixaFech::~TFCaixaFech() = default;

void TFCaixaFech::buildControls() {
    CashBookQueries& q = *queries_;
    auto* bar = new QHBoxLayout;
    auto tool = [this, bar](const char* name, const char* hint, const char* icon) {
        QToolButton* b = makeToolButton(this, QString::fromLatin1(name), QString::fromUtf8(hint),
                                        QString::fromLatin1(icon));
        bar->addWidget(b);
        return b;
    };
    QToolButton* refresh = tool("ToolButton1", "Atualizar Dados", "consulta");
    showCaption(refresh, QStringLiteral("Atualizar Dados"));
    connect(refresh, &QToolButton::clicked, this, &TFCaixaFech::ToolButton1Click);
    connect(tool("ToolButton7", "Calculadora", "calculadora"), &QToolButton::clicked, this,
            &TFCaixaFech::ToolButton7Click);
    bar->addSpacing(16);
    QToolButton* confirm = tool("ToolButton2", "Confirmar Lançamentos", "caixa");
    showCaption(confirm, QStringLiteral("Confirmar Lançamentos"));
    connect(confirm, &QToolButton::clicked, this, &TFCaixaFech::ToolButton2Click);
    bar->addSpacing(16);
    connect(tool("ToolButton5", "Sair", "sair"), &QToolButton::clicked, this,
            &TFCaixaFech::closeScreen);
    bar->addStretch();

    auto* period = new QGroupBox(QStringLiteral("Período"), this);
    auto* p = new QGridLayout(period);
    auto* start = new DBDateEdit(this);
    start->setObjectName(QStringLiteral("DBDateEdit2"));
    start->setDataSource(q.dsCaixaFech);
    start->setDataField(QStringLiteral("DataInicial"));
    start->setReadOnly(true);
    closingDate_ = new DBDateEdit(this);
    closingDate_->setObjectName(QStringLiteral("DateEdit1"));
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
    count_ = makeCountPanel(this, 60);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"Data Inicial", start},
        {"Data Final", closingDate_},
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

    CashRowBoxes row(this, q, tab_, nullptr, true);

    grid_ = new DBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setDataSource(q.dsCaixa);
    addCashColumns(grid_, 240, QStringLiteral("Forma Pagto"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(880, 240);
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(q.dsCaixa);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(period);
    layout->addWidget(row.box);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
}

void TFCaixaFech::showCount() {
    count_->setText(QString::number(queries_->QryCaixa->recordCount()));
}

void TFCaixaFech::showFinalBalance() {
    if (!restrictedTo_) {
        finalBalance_->setMoney(queries_->finalBalance());
        return;
    }
    // The list and its sums stop at the closing date; the balance shown
    // covers every open row, as when the screen was opened.
    Query all(&tab_.connection(),
              {QStringLiteral("Select Sum(Credito), Sum(Debito)"), QStringLiteral("From Caixa"),
               QStringLiteral("Where Ok = False")});
    for (const char* sum : {"Expr1000", "Expr1001"})
        all.setFieldType(QString::fromLatin1(sum), FieldType::Money);
    all.open();
    finalBalance_->setMoney(queries_->openingBalance() +
                            all.field(QStringLiteral("Expr1000")).value().toMoney() -
                            all.field(QStringLiteral("Expr1001")).value().toMoney());
}

std::vector<CashClosing::ListedRow> TFCaixaFech::listedRows() const {
    Query* rows = queries_->QryCaixa;
    const int cod = rows->fieldIndex(QStringLiteral("Cod"));
    const int date = rows->fieldIndex(QStringLiteral("Data"));
    const int credit = rows->fieldIndex(QStringLiteral("Credito"));
    const int debit = rows->fieldIndex(QStringLiteral("Debito"));
    std::vector<CashClosing::ListedRow> listed;
    listed.reserve(static_cast<size_t>(rows->recordCount()));
    for (int r = 0; r < rows->recordCount(); ++r)
        listed.push_back({rows->valueAt(r, cod).toInteger(), rows->valueAt(r, date).toDateTime(),
                          rows->valueAt(r, credit).toMoney(), rows->valueAt(r, debit).toMoney()});
    return listed;
}

std::optional<QDate> TFCaixaFech::checkedClosingDate() {
    const QDate closing = closingDate_->date();
    Query* period = queries_->QryCaixaFech;
    QDate start;
    if (period->isActive() && !period->isEmpty())
        start = period->field(QStringLiteral("DataInicial")).asDateTime().date();
    // An empty closing date counts as earlier than the start.
    if (!closing.isValid() || (start.isValid() && closing < start)) {
        Dialogs::instance().error(this, CashClosing::invalidPeriodText());
        closingDate_->setFocus();
        return std::nullopt;
    }
    return closing;
}

void TFCaixaFech::ToolButton1Click() {
    std::optional<QDate> closing = checkedClosingDate();
    if (!closing) return;
    const QString line = QStringLiteral("Where Ok = False and CdTipo in (2,3) and Data <= ") +
                         DataSql(*closing, false);
    try {
        for (Query* q : {queries_->QryCaixa, queries_->QryCaixaSum}) {
            q->close();
            q->setSqlLine(2, line);
        }
        queries_->QryCaixa->open();
        queries_->QryCaixaSum->open();
        restrictedTo_ = closing;
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
}

void TFCaixaFech::ToolButton2Click() {
    Query* rows = queries_->QryCaixa;
    if (!rows->isActive() || rows->isEmpty()) {
        Dialogs::instance().information(this, CashClosing::nothingToCloseText());
        return;
    }
    // Without a valid closing date the period could not be closed: nothing is
    // confirmed (the same check as "Atualizar Dados").
    std::optional<QDate> closing = checkedClosingDate();
    if (!closing) return;
    const qint64 shownPeriod = queries_->periodCode();
    // Exactly the rows listed, with the values listed: the command refuses
    // when another copy changed them since.
    CashClosing closingCommand(
        tab_.connection(), shownPeriod ? std::optional<std::int64_t>(shownPeriod) : std::nullopt,
        *closing, restrictedTo_, listedRows());
    CommandResult result = runCommand(this, closingCommand);
    if (!result.done() && result.message != CashClosing::closedElsewhereText()) return;
    // The new period, the rows still open and their sums.
    try {
        Query* sums = queries_->QryCaixaSum;
        rows->close();
        sums->close();
        rows->setSqlLine(2, QStringLiteral("Where Ok = False and CdTipo in (2,3)"));
        sums->setSqlLine(2, QStringLiteral("Where Ok = False"));
        restrictedTo_.reset();
        queries_->QryCaixaFech->close();
        queries_->QryCaixaFech->open();
        sums->open();
        rows->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
    finalBalance_->setMoney(queries_->finalBalance());
}

void TFCaixaFech::ToolButton7Click() {
    startCalculator(tab_.settings());
}

void TFCaixaFech::FormClose() {
    queries_->closeAll();
}

}  // namespace morven
