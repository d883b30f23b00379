#include "tf_caixa_fech.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calculator.h"
#include "cash_book_queries.h"
#include "cash_closing.h"
#include "cash_closing_summary.h"
#include "cash_period_panel.h"
#include "cash_row_boxes.h"
#include "cash_row_list.h"
#include "closing_anchor.h"
#include "closing_chain.h"
#include "closing_report.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "query.h"
#include "report.h"
#include "settings.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

TFCaixaFech::TFCaixaFech(TTab& tab, QWidget* parent)
    : ChildScreen(parent), tab_(tab), queries_(std::make_unique<CashBookQueries>(tab, this)) {
    setObjectName(QStringLiteral("FCaixaFech"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    queries_->openAll(tab);
    buildControls();
    closingDate_->setDate(Dates::today());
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
    using Caption = ToolRow::Caption;
    ToolRow bar(this);
    bar.add("ToolButton1", "Atualizar Dados", ActionIcon::Refresh, this,
            &TFCaixaFech::ToolButton1Click, Caption::Hint);
    bar.add("ToolButton7", "Calculadora", ActionIcon::Calculator, this,
            &TFCaixaFech::ToolButton7Click);
    bar.addSpacing(16);
    bar.add("ToolButton2", "Confirmar Lançamentos", ActionIcon::ConfirmEntries, this,
            &TFCaixaFech::ToolButton2Click, Caption::Hint);
    bar.add("ToolButton3", "Relatório do Fechamento", ActionIcon::Print, this,
            &TFCaixaFech::ToolButton3Click);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Sair", ActionIcon::Exit, this, &TFCaixaFech::closeScreen);
    bar.addStretch();

    CashPeriodPanel period(this, q, CashPeriodPanel::ClosingDate::Shown);
    closingDate_ = period.closingDate;
    finalBalance_ = period.finalBalance;
    count_ = period.count;
    CashRowBoxes row(this, q, tab_, nullptr, true);
    CashRowList list(this, q.dsCaixa, "DBGrid1", {240, "Forma Pagto"}, QSize(880, 240));
    grid_ = list.grid;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(period.box);
    layout->addWidget(row.box);
    layout->addWidget(grid_, 1);
    layout->addWidget(list.navigator, 0, Qt::AlignLeft);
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
    QString refusal;
    if (!closing.isValid() || (start.isValid() && closing < start))
        refusal = CashClosing::invalidPeriodText();
    else if (!CashClosing::closingDateInRange(closing))
        refusal = Dates::outOfRangeText();
    if (!refusal.isEmpty()) {
        Dialogs::instance().error(this, refusal);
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
        queries_->selectRows(line, line);
        restrictedTo_ = closing;
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
}

bool TFCaixaFech::confirmSummary(const CashClosingPreview& preview) {
    // A closing that would be refused is run all the same: the command says
    // why, as it says it when the rows change meanwhile.
    return !preview.refusal.isEmpty() ||
           Dialogs::instance().confirm(this, preview.summary.confirmationText());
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
    const std::optional<std::int64_t> period =
        shownPeriod ? std::optional<std::int64_t>(shownPeriod) : std::nullopt;
    try {
        if (!confirmSummary(previewCashClosing(tab_.connection(), period, *closing, restrictedTo_,
                                               listedRows())))
            return;
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    // Exactly the rows listed, with the values listed: the command refuses
    // when another copy changed them since.
    CashClosing closingCommand(tab_.connection(), period, *closing, restrictedTo_, listedRows());
    CommandResult result = runCommand(this, closingCommand);
    if (!result.done() && result.message != CashClosing::closedElsewhereText()) return;
    // This workstation's record of the newest seal, outside the database.
    if (result.done()) {
        try {
            recordClosingSeal(tab_.settings(), tab_.connection(), closingCommand.seal());
        } catch (const DataError& e) {
            Dialogs::instance().error(this, e.fullText());
        }
    }
    showNewPeriod();
    if (result.done()) printClosing(sealedBy(closingCommand));
}

void TFCaixaFech::showNewPeriod() {
    // The new period, the rows still open and their sums.
    try {
        restrictedTo_.reset();
        queries_->QryCaixaFech->close();
        queries_->QryCaixaFech->open();
        queries_->selectRows(QStringLiteral("Where Ok = False and CdTipo in (2,3)"),
                             QStringLiteral("Where Ok = False"));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showCount();
    finalBalance_->setMoney(queries_->finalBalance());
}

SealedClosing TFCaixaFech::sealedBy(const CashClosing& closing) {
    SealedClosing sealed{closing.seal(), {}};
    for (const CashClosing::ListedRow& row : closing.rowsToConfirm())
        sealed.rows.push_back(row.cod);
    return sealed;
}

void TFCaixaFech::printClosing(const SealedClosing& closing) {
    try {
        ClosingReport report(tab_, closing);
        Dialogs::instance().preview(this, report.report());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixaFech::ToolButton3Click() {
    std::optional<SealedClosing> last;
    try {
        last = lastSealedClosing(tab_.connection());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    if (!last) {
        Dialogs::instance().information(this, QStringLiteral("Nenhum fechamento foi feito."));
        return;
    }
    printClosing(*last);
}

void TFCaixaFech::ToolButton7Click() {
    startCalculator(tab_.settings(), this);
}

void TFCaixaFech::FormClose() {
    queries_->closeAll();
}

}  // namespace morven
