#include "tf_caixa_cons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calculator.h"
#include "cash_balance_recompute.h"
#include "cash_book_queries.h"
#include "cash_report.h"
#include "cash_row_boxes.h"
#include "cash_row_list.h"
#include "command_runner.h"
#include "count_panel.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "input_exits.h"
#include "query.h"
#include "report.h"
#include "spin_edit.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

TFCaixaCons::TFCaixaCons(TTab& tab, QWidget* parent)
    : ChildScreen(parent), tab_(tab), queries_(std::make_unique<CashBookQueries>(tab, this)) {
    setObjectName(QStringLiteral("FCaixaCons"));
    setWindowTitle(QStringLiteral("Caixa: Consulta"));
    // Empty until the first listing.
    queries_->QryCaixa->setSqlLine(CashBookQueries::kWhereLine, QStringLiteral("Where Cod = 0"));
    queries_->openAll(tab);
    tab.TbMorven->open();
    buildControls();
    const QDate today = Dates::today();
    year_->setValue(today.year());
    from_->setDate(today.addDays(-30));
    to_->setDate(today);
    showBalances();
    CashBookQueries& q = *queries_;
    refreshOn(tab.notices(),
              {// The listed confirmed rows and their sums, on the same selection:
               // a closing confirmed more rows, "Atu Saldo" rewrote the balances.
               {{q.QryCaixaSum, q.QryCaixa},
                {QStringLiteral("Caixa"), QStringLiteral("FormaPagto")},
                [this] { showBalances(); }},
               {{q.QryCaixaFech}, {QStringLiteral("CaixaFech")}},
               {{q.QryConta1, q.QryConta2, q.QryConta3},
                {QStringLiteral("Conta1"), QStringLiteral("Conta2"), QStringLiteral("Conta3")}},
               {{q.TbContaTipo}, {QStringLiteral("ContaTipo")}}});
}

TFCaixaCons::~TFCaixaCons() = default;

QWidget* TFCaixaCons::buildSelection() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("ComboBox1"));
    month_->addItems({QStringLiteral("Anual"), QStringLiteral("Janeiro"),
                      QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                      QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
                      QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                      QStringLiteral("Outubro"), QStringLiteral("Novembro"),
                      QStringLiteral("Dezembro")});
    month_->setCurrentIndex(-1);
    connect(month_, &QComboBox::activated, this, &TFCaixaCons::ComboBox1Change);
    year_ = new SpinEdit(this);
    year_->setObjectName(QStringLiteral("RxSpinEdit1"));
    // The years of the shop's records.
    year_->setRange(Dates::firstDay().year(), Dates::lastDay().year());
    from_ = new DBDateEdit(this);
    from_->setObjectName(QStringLiteral("DateEdit1"));
    to_ = new DBDateEdit(this);
    to_->setObjectName(QStringLiteral("DateEdit2"));
    payment_ = new DBLookupComboBox(this);
    payment_->setObjectName(QStringLiteral("DBLookupForPagto"));
    payment_->setListSource(tab_.dsFormaPagto);
    payment_->setKeyField(QStringLiteral("Cod"));
    payment_->setListField(QStringLiteral("Nome"));
    payment_->setDropDownRows(15);
    payment_->setMinimumWidth(160);
    // F7 in the payment-method box empties it: no payment-method condition.
    onKey(payment_, Qt::Key_F7, [this] {
        payment_->clear();
        return true;
    });

    QGroupBox* filter = buildKindFilter();
    auto* list = new QPushButton(QStringLiteral("Listar"), this);
    list->setObjectName(QStringLiteral("JvBtnList"));
    connect(list, &QPushButton::clicked, this, &TFCaixaCons::JvBtnListClick);

    const std::pair<const char*, QWidget*> boxes[] = {{"Mês", month_},
                                                      {"Ano", year_},
                                                      {"Data Inicial", from_},
                                                      {"Data Final", to_},
                                                      {"Forma Pagto", payment_}};
    int col = 0;
    for (const auto& [label, control] : boxes) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), 0, col);
        g->addWidget(control, 1, col++);
    }
    g->addWidget(filter, 0, col++, 2, 1);
    g->addWidget(list, 1, col++);
    g->setColumnStretch(col, 1);
    return box;
}

QGroupBox* TFCaixaCons::buildKindFilter() {
    auto* filter = new QGroupBox(QStringLiteral("Filtrar  "), this);
    filter->setObjectName(QStringLiteral("RadioGroup1"));
    auto* f = new QHBoxLayout(filter);
    kinds_ = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"Todos", "Creditos", "Debitos"}) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), filter);
        b->setObjectName(QStringLiteral("RadioButton") + QString::fromLatin1(caption));
        kinds_->addButton(b, id++);
        f->addWidget(b);
    }
    kinds_->button(0)->setChecked(true);
    return filter;
}

void TFCaixaCons::buildControls() {
    ToolRow bar(this);
    bar.add("ToolButton7", "Calculadora", ActionIcon::Calculator, this,
            &TFCaixaCons::ToolButton7Click);
    bar.addSpacing(16);
    bar.add("ToolButton2", "Relatório", ActionIcon::Print, this, &TFCaixaCons::ToolButton2Click);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Sair", ActionIcon::Exit, this, &TFCaixaCons::closeScreen);
    bar.addStretch();

    QWidget* selection = buildSelection();
    row_ = std::make_unique<CashRowBoxes>(this, *queries_, tab_, nullptr, true);
    for (QLabel* l : {row_->contaLabel[0], row_->contaLabel[1], row_->contaLabel[2]})
        l->setText(l->text().chopped(2));
    row_->formaPagtoLabel->setText(QStringLiteral("Forma Pagto"));
    CashRowList list(this, queries_->dsCaixa, "DBGrid2", {250, "For. Pagto", true},
                     QSize(900, 220));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(selection);
    layout->addWidget(row_->box);
    layout->addWidget(list.grid, 1);
    layout->addLayout(buildTotals(list.navigator));
}

QHBoxLayout* TFCaixaCons::buildTotals(QWidget* navigator) {
    auto balance = [this](const char* name) {
        auto* e = new CurrencyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    FormBuilder sums(this, queries_->dsCaixaSum);
    startBalance_ = balance("CurrencyEdit1");
    finalBalance_ = balance("CurrencyEdit2");
    count_ = makeCountPanel(this, 60);
    auto* recompute = new QPushButton(QStringLiteral("Atu Saldo"), this);
    recompute->setObjectName(QStringLiteral("JvBtnAtuSaldo"));
    connect(recompute, &QPushButton::clicked, this, &TFCaixaCons::JvBtnAtuSaldoClick);
    auto* totals = new QHBoxLayout;
    totals->addWidget(navigator);
    totals->addStretch();
    const std::pair<const char*, QWidget*> boxes[] = {
        {"Saldo Inicial", startBalance_},
        {"Créditos", sums.shownAmount("DBEdit8", "Expr1000")},
        {"Débitos", sums.shownAmount("DBEdit9", "Expr1001")},
        {"Saldo Final", finalBalance_}};
    for (const auto& [label, control] : boxes) {
        totals->addWidget(sums.label(label));
        control->setMinimumWidth(110);
        totals->addWidget(control);
    }
    totals->addWidget(count_);
    totals->addWidget(recompute);
    return totals;
}

void TFCaixaCons::ComboBox1Change() {
    const int year = year_->value();
    const int month = month_->currentIndex();
    if (month < 0) return;
    if (month == 0) {
        from_->setDate(QDate(year, 1, 1));
        to_->setDate(QDate(year, 12, 31));
        return;
    }
    const QDate first(year, month, 1);
    from_->setDate(first);
    // The last day of the month (February's of that very year).
    to_->setDate(Dates::addMonths(QDate(year, 1, 31), month - 1));
}

void TFCaixaCons::JvBtnListClick() {
    const QDate from = from_->date();
    const QDate to = to_->date();
    if (!from.isValid() || !to.isValid() || to < from) {
        Dialogs::instance().error(this, QStringLiteral("Período Inválido, confira as datas!"));
        from_->setFocus();
        return;
    }
    static const char* const kKinds[] = {"2,3", "2", "3"};
    const int choice = std::max(0, kinds_->checkedId());
    QString line = QStringLiteral("Where Ok = True and ");
    // Codes and dates written by the program, never typed text.
    const Value payment = payment_->keyValue();
    if (!payment.isNull())
        line += QStringLiteral("CdFormaPagto = %1 and ").arg(payment.toInteger());
    line += QStringLiteral("CdTipo in (%1) and Data >= %2 and Data <= %3")
                .arg(QLatin1String(kKinds[choice]), DataSql(from, false), DataSql(to, false));
    try {
        queries_->selectRows(line, line);
        queries_->QryCaixa->first();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    showBalances();
}

void TFCaixaCons::showBalances() {
    Query* rows = queries_->QryCaixa;
    Money start;
    if (rows->isActive() && !rows->isEmpty()) {
        // The stored running balance just before the first listed row.
        const int here = rows->recNo();
        rows->first();
        start = rows->field(QStringLiteral("Saldo")).value().toMoney() -
                rows->field(QStringLiteral("Credito")).value().toMoney() +
                rows->field(QStringLiteral("Debito")).value().toMoney();
        rows->setRecNo(here);
    }
    startBalance_->setMoney(start);
    finalBalance_->setMoney(start + queries_->creditSum() - queries_->debitSum());
    count_->setText(QString::number(rows->isActive() ? rows->recordCount() : 0));
}

void TFCaixaCons::JvBtnAtuSaldoClick() {
    if (!Dialogs::instance().warning(this, QStringLiteral("Confirma a atualização dos Saldos ?")))
        return;
    CashBalanceRecompute recompute(tab_.connection());
    // The balances shown are those of the listed rows as rewritten.
    if (runCommand(this, recompute).done()) showBalances();
}

void TFCaixaCons::ToolButton2Click() {
    Query* rows = queries_->QryCaixa;
    if (rows->isActive()) rows->first();
    const CashReportSummary summary{
        QStringLiteral("Saldo Inicial: ") + startBalance_->text(),
        QStringLiteral("Créditos: ") + queries_->creditSum().toDisplayString(),
        QStringLiteral("Débitos: ") + queries_->debitSum().toDisplayString(),
        QStringLiteral("Saldo Final: ") + finalBalance_->text(),
        {}};
    std::unique_ptr<Report> report = cashReport(rows, tab_.TbMorven, true, summary);
    Dialogs::instance().preview(this, *report);
}

void TFCaixaCons::ToolButton7Click() {
    startCalculator(tab_.settings(), this);
}

void TFCaixaCons::FormClose() {
    queries_->closeAll();
}

}  // namespace morven
