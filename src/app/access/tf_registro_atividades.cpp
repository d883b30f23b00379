#include "tf_registro_atividades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "activity_report.h"
#include "connection.h"
#include "count_panel.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "display_format.h"
#include "form_builder.h"
#include "query.h"
#include "report.h"
#include "report_error.h"
#include "tab.h"
#include "text_compare.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kAll = QStringLiteral("Todas");
const QString kConta = QStringLiteral("Conta");
const QString kAcao = QStringLiteral("Acao");

// The lines of the listing that a listing replaces: its columns, its
// condition and its bound.
constexpr int kColumnsLine = 0, kWhereLine = 2, kLimitLine = 4;
const QString kPeriod = QStringLiteral("Where Momento >= :De and Momento <= :Ate");

// The period's first and last moments, as stored (to the second).
Params periodParams(const QDate& from, const QDate& to) {
    return {{QStringLiteral("De"), Value::dateTime(Dates::make(from))},
            {QStringLiteral("Ate"), Value::dateTime(Dates::make(to, QTime(23, 59, 59)))}};
}

// The texts a column holds in the period's lines, each once.
QStringList presentIn(Connection& connection, const QString& column, const QDate& from,
                      const QDate& to) {
    Query q(&connection,
            {QStringLiteral("Select Distinct ") + column, QStringLiteral("From Atividade"),
             kPeriod + QStringLiteral(" and %1 Is Not Null").arg(column)});
    for (const auto& [name, value] : periodParams(from, to)) q.setParam(name, value);
    q.open();
    QStringList texts;
    for (int row = 0; row < q.recordCount(); ++row) texts << q.valueAt(row, 0).toText();
    return texts;
}

QStringList choiceTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 1; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

QString chosenText(const QComboBox* box) {
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

// Fills a choice with "Todas" and the texts in the shop's order; what was
// chosen stays chosen, even when the texts no longer hold it.
void fillChoice(QComboBox* box, QStringList texts) {
    const QString chosen = chosenText(box);
    if (!chosen.isEmpty() && !texts.contains(chosen)) texts << chosen;
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    box->clear();
    box->addItem(kAll);
    box->addItems(texts);
    box->setCurrentIndex(chosen.isEmpty() ? 0 : int(texts.indexOf(chosen)) + 1);
}

QComboBox* choiceBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(180);
    box->setMaxVisibleItems(20);
    box->addItem(kAll);
    return box;
}

}  // namespace

TFRegistroAtividades::TFRegistroAtividades(TTab& tab, QWidget* parent)
    : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FRegistroAtividades"));
    setWindowTitle(QStringLiteral("Registro de Atividades"));
    setResizable(true);
    tab.TbMorven->open();
    defineQuery();
    buildControls();
    const QDate today = Dates::today();
    from_->setDate(today);
    to_->setDate(today);
    list({today, today, {}, {}});
    fillChoices();
    // The lines written meanwhile, here or on another workstation, in their
    // place, with the accounts and actions they bring.
    refreshOn(tab.notices(), {{{QryAtividade}, {QStringLiteral("Atividade")}, [this] {
                                   addShownChoices();
                                   showCount();
                               }}});
}

void TFRegistroAtividades::defineQuery() {
    QryAtividade = new Query(
        &tab_.connection(),
        {QStringLiteral("Select Cod, Momento, Estacao, Conta, Acao, Objeto, Chave, Texto"),
         QStringLiteral("From Atividade"), kPeriod,
         // The newest first; the key orders the lines of one second.
         QStringLiteral("Order by Momento Desc, Cod Desc"), QStringLiteral("Limit :Linhas")},
        this);
    QryAtividade->setObjectName(QStringLiteral("QryAtividade"));
    QryAtividade->setReadOnly(true);
    QryAtividade->setDisplayFormat(QStringLiteral("Momento"),
                                   QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QryAtividade->setParam(QStringLiteral("Linhas"), Value::integer(kMaxLines));
    dsAtividade = new DataSource(QryAtividade, this);
}

void TFRegistroAtividades::buildControls() {
    using Caption = ToolRow::Caption;
    ToolRow bar(this);
    bar.add("ToolButton1", "Relatório", ActionIcon::Print, this,
            &TFRegistroAtividades::ToolButton1Click, Caption::Hint);
    bar.add("ToolButton2", "Exportar", ActionIcon::Export, this,
            &TFRegistroAtividades::ToolButton2Click, Caption::Hint);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Sair", ActionIcon::Exit, this, &TFRegistroAtividades::closeScreen,
            Caption::Hint);
    bar.addStretch();

    QWidget* selection = buildSelection();
    FormBuilder form(this, nullptr);
    grid_ = form.listGrid("DBGrid1", dsAtividade,
                          {{"Momento", "Momento", 135},
                           {"Estacao", "Estação", 100},
                           {"Conta", "Conta", 90},
                           {"Acao", "Ação", 160},
                           {"Objeto", "Objeto", 95},
                           {"Chave", "Chave", 60, Qt::AlignRight},
                           {"Texto", "Texto", 300}},
                          QSize(1040, 360));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(selection);
    layout->addWidget(grid_, 1);
    layout->addLayout(buildFoot());
}

QWidget* TFRegistroAtividades::buildSelection() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    from_ = new DBDateEdit(this);
    from_->setObjectName(QStringLiteral("DateEdit1"));
    to_ = new DBDateEdit(this);
    to_->setObjectName(QStringLiteral("DateEdit2"));
    account_ = choiceBox(this, "ComboConta");
    action_ = choiceBox(this, "ComboAcao");
    // A choice lists at once; the dates are listed by "Listar".
    for (QComboBox* choice : {account_, action_})
        connect(choice, &QComboBox::activated, this, [this] { listChosen(false); });
    auto* listButton = new QPushButton(QStringLiteral("Listar"), this);
    listButton->setObjectName(QStringLiteral("BtnListar"));
    connect(listButton, &QPushButton::clicked, this, &TFRegistroAtividades::BtnListarClick);

    const std::pair<const char*, QWidget*> boxes[] = {
        {"Data Inicial", from_}, {"Data Final", to_}, {"Conta", account_}, {"Ação", action_}};
    int col = 0;
    for (const auto& [label, control] : boxes) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), 0, col);
        g->addWidget(control, 1, col++);
    }
    g->addWidget(listButton, 1, col++);
    g->setColumnStretch(col, 1);
    return box;
}

QHBoxLayout* TFRegistroAtividades::buildFoot() {
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(dsAtividade);
    more_ = new QLabel(this);
    more_->setObjectName(QStringLiteral("LabelMais"));
    more_->setStyleSheet(QStringLiteral("color: #a04000;"));
    count_ = makeCountPanel(this, 70);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator);
    foot->addSpacing(12);
    foot->addWidget(more_);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Linhas:"), this));
    foot->addWidget(count_);
    return foot;
}

TFRegistroAtividades::Listing TFRegistroAtividades::asked() const {
    return {from_->date(), to_->date(), chosenText(account_), chosenText(action_)};
}

Params TFRegistroAtividades::listingParams(const Listing& listing) {
    Params params = periodParams(listing.from, listing.to);
    if (!listing.account.isEmpty()) params.push_back({kConta, Value::text(listing.account)});
    if (!listing.action.isEmpty()) params.push_back({kAcao, Value::text(listing.action)});
    return params;
}

QString TFRegistroAtividades::whereLine(const Listing& listing) {
    QString line = kPeriod;
    if (!listing.account.isEmpty()) line += QStringLiteral(" and Conta = :Conta");
    if (!listing.action.isEmpty()) line += QStringLiteral(" and Acao = :Acao");
    return line;
}

void TFRegistroAtividades::BtnListarClick() {
    listChosen(true);
}

void TFRegistroAtividades::listChosen(bool readChoices) {
    const Listing before = listed_;
    if (!list(asked())) return;
    if (readChoices || before.from != listed_.from || before.to != listed_.to) fillChoices();
}

bool TFRegistroAtividades::list(const Listing& listing) {
    if (!listing.from.isValid() || !listing.to.isValid() || listing.to < listing.from) {
        Dialogs::instance().error(this, QStringLiteral("Período Inválido, confira as datas!"));
        from_->setFocus();
        return false;
    }
    bool read = true;
    try {
        QryAtividade->setSqlLine(kWhereLine, whereLine(listing));
        for (const auto& [name, value] : listingParams(listing))
            QryAtividade->setParam(name, value);
        QryAtividade->open();
        QryAtividade->first();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        read = false;
    }
    listed_ = listing;
    showCount();
    return read;
}

void TFRegistroAtividades::fillChoices() {
    try {
        Connection& c = tab_.connection();
        fillChoice(account_, presentIn(c, kConta, listed_.from, listed_.to));
        fillChoice(action_, presentIn(c, kAcao, listed_.from, listed_.to));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFRegistroAtividades::addShownChoices() {
    QStringList accounts = choiceTexts(account_);
    QStringList actions = choiceTexts(action_);
    const int conta = QryAtividade->fieldIndex(kConta);
    const int acao = QryAtividade->fieldIndex(kAcao);
    const int before = int(accounts.size() + actions.size());
    for (int row = 0; row < QryAtividade->recordCount(); ++row) {
        const QString account = QryAtividade->valueAt(row, conta).toText();
        const QString action = QryAtividade->valueAt(row, acao).toText();
        if (!account.isEmpty() && !accounts.contains(account)) accounts << account;
        if (!action.isEmpty() && !actions.contains(action)) actions << action;
    }
    if (int(accounts.size() + actions.size()) == before) return;
    fillChoice(account_, accounts);
    fillChoice(action_, actions);
}

void TFRegistroAtividades::showCount() {
    morven::showCount(count_, *QryAtividade);
    bool more = false;
    try {
        more = moreThanShown();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    more_->setText(more ? QStringLiteral("Mostradas só as %1 linhas mais recentes: escolha um "
                                         "período menor para ver as outras.")
                              .arg(formatNumber(kMaxLines, QStringLiteral(",0")))
                        : QString());
}

bool TFRegistroAtividades::moreThanShown() {
    if (!QryAtividade->isActive() || QryAtividade->recordCount() < kMaxLines) return false;
    // The line after the last one shown, in the same order.
    QStringList lines = QryAtividade->sqlLines();
    lines[kColumnsLine] = QStringLiteral("Select Cod");
    lines[kLimitLine] = QStringLiteral("Limit 1 Offset :Linhas");
    Params params = listingParams(listed_);
    params.push_back({QStringLiteral("Linhas"), Value::integer(kMaxLines)});
    return !tab_.connection().scalar(lines.join(QLatin1Char('\n')), params).isNull();
}

QString TFRegistroAtividades::selectionText() const {
    auto orAll = [](const QString& text) { return text.isEmpty() ? kAll : text; };
    return QStringLiteral("Período: %1 a %2     Conta: %3     Ação: %4")
        .arg(Dates::dateText(listed_.from), Dates::dateText(listed_.to), orAll(listed_.account),
             orAll(listed_.action));
}

void TFRegistroAtividades::ToolButton1Click() {
    try {
        std::unique_ptr<Report> report =
            activityReport(QryAtividade, tab_.TbMorven, selectionText());
        Dialogs::instance().preview(this, *report);
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, QString::fromUtf8(e.what()));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFRegistroAtividades::ToolButton2Click() {
    grid_->exportToSpreadsheet();
}

void TFRegistroAtividades::FormClose() {
    QryAtividade->close();
}

}  // namespace morven
