#include "tf_resumo_vendas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "dialogs.h"
#include "form_builder.h"
#include "minimum_price.h"
#include "profit_recompute.h"
#include "query.h"
#include "sales_charts_page.h"
#include "sales_colors.h"
#include "sales_period.h"
#include "tab.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");
// The line of the queries that a consultation replaces: their condition.
constexpr int kWhereLine = 2;

Query* makeQuery(Connection* c, const char* name, const QStringList& lines, QObject* parent) {
    auto* q = new Query(c, lines, parent);
    q->setObjectName(QString::fromLatin1(name));
    return q;
}

Money sumOf(Query* query, const char* field) {
    return query->isEmpty() ? Money() : query->field(QString::fromLatin1(field)).asMoney();
}

}  // namespace

TFResumoVendas::TFResumoVendas(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FResumoVendas"));
    setWindowTitle(QStringLiteral("Resumo Vendas"));
    minimumWarning_ = minimumPriceWarning(tab.settings());
    defineDatasets();
    buildControls();
    // FormCreate: the last thirty days; nothing else is listed.
    period_.first->setDate(Dates::today().addDays(-30));
    period_.last->setDate(Dates::today());
    // Nothing is listed before "Consultar"; what it lists then follows the
    // orders and items as stored (a sale concluded meanwhile, profits
    // recomputed by "Lucros"), the sums with them.
    const QString orders = QStringLiteral("Pedido"), items = QStringLiteral("PedidoItens");
    refreshOn(
        tab.notices(),
        {// The items' names, codes and units come from this list.
         {{QryProdutos}, {QStringLiteral("Produtos")}},
         {{QryPedido}, {orders}},
         {{TbPedidoItens}, {items}},
         {{QryTotal, QrySumPedItem}, {orders, items}, [this] { showNetAndBelowMinimum(); }},
         {{}, {orders, items, QStringLiteral("Produtos"), QStringLiteral("FormaPagto")}, [this] {
              followCharts();
          }}});
}

void TFResumoVendas::defineDatasets() {
    tab_.TbClientes->open();
    Connection* c = &tab_.connection();
    QryPedido = makeQuery(
        c, "QryPedido",
        {QStringLiteral("Select *"), QStringLiteral("From Pedido"), QStringLiteral("Where ")},
        this);
    QryPedido->setReadOnly(true);
    QryPedido->addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                              tab_.TbClientes, QStringLiteral("Cod"), QStringLiteral("Nome"));
    QryPedido->setDisplayFormat(QStringLiteral("Cod"), QStringLiteral("00000"));
    for (const char* f : {"VrProdutos", "VrDesconto", "VrFrete", "VrTotal"})
        QryPedido->setDisplayFormat(QString::fromLatin1(f), kMoney);

    QryProdutos = makeQuery(c, "QryProdutos",
                            {QStringLiteral("Select *"), QStringLiteral("From Produtos"),
                             QStringLiteral("Where Reg > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryProdutos->setReadOnly(true);

    TbPedidoItens = makeQuery(c, "TbPedidoItens",
                              {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                               QStringLiteral("Where CdPedido >0")},
                              this);
    TbPedidoItens->setReadOnly(true);
    TbPedidoItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                  QryProdutos, QStringLiteral("Reg"), QStringLiteral("Nome"), 48);
    TbPedidoItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"), QryProdutos,
                                  QStringLiteral("Reg"), QStringLiteral("Cod"));
    TbPedidoItens->addLookupField(QStringLiteral("Uni_dade"), QStringLiteral("CdItem"), QryProdutos,
                                  QStringLiteral("Reg"), QStringLiteral("Unid"), 5);
    for (const char* f : {"Qtd", "VrUnitario", "VrTotal", "VrLuc"})
        TbPedidoItens->setDisplayFormat(QString::fromLatin1(f), kMoney);

    QryTotal = makeQuery(c, "QryTotal",
                         {QStringLiteral("Select Sum(VrTotal), Sum(VrDesconto)"),
                          QStringLiteral("From Pedido"), QStringLiteral("Where Cod = 0")},
                         this);
    QrySumPedItem = makeQuery(c, "QrySumPedItem",
                              {QStringLiteral("Select Sum(VrTotal), Sum(VrLuc)"),
                               QStringLiteral("From PedidoItens"), QStringLiteral("Where Cod = 0")},
                              this);
    for (Query* q : {QryTotal, QrySumPedItem}) {
        q->setDisplayFormat(QStringLiteral("Expr1000"), kMoney);
        q->setDisplayFormat(QStringLiteral("Expr1001"), kMoney);
    }
    QryProdutos->open();
}

void TFResumoVendas::buildControls() {
    QGridLayout* top = buildPeriodRow();
    QWidget* summary = buildSummaryTab();
    Graficos_ = new SalesChartsPage(tab_.connection(), this);
    Graficos_->setObjectName(QStringLiteral("TabGraficos"));
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(summary, QStringLiteral("Resumo"));
    PageControl1_->addTab(Graficos_, QStringLiteral("Gráficos"));
    connect(PageControl1_, &QTabWidget::currentChanged, this, &TFResumoVendas::PageControl1Change);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1_, 1);
}

QGridLayout* TFResumoVendas::buildPeriodRow() {
    auto* top = new QGridLayout;
    period_ = PeriodBoxes::addTo(this, top);
    auto* consult = new QPushButton(QStringLiteral("Consultar"), this);
    consult->setObjectName(QStringLiteral("Button1"));
    auto* items = new QPushButton(QStringLiteral("Ver Itens"), this);
    items->setObjectName(QStringLiteral("Button2"));
    Button3_ = new QPushButton(QStringLiteral("Lucros"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    Button3_->setVisible(false);  // F12 shows it
    connect(period_.months, &QComboBox::activated, this, &TFResumoVendas::ComboBox1Click);
    connect(consult, &QPushButton::clicked, this, &TFResumoVendas::Button1Click);
    connect(items, &QPushButton::clicked, this, &TFResumoVendas::Button2Click);
    connect(Button3_, &QPushButton::clicked, this, &TFResumoVendas::Button3Click);
    top->addWidget(consult, 1, 3);
    top->addWidget(items, 1, 4);
    top->addWidget(Button3_, 1, 5);
    top->setColumnStretch(6, 1);
    return top;
}

QGridLayout* TFResumoVendas::buildSums() {
    FormBuilder orders(this, new DataSource(QryTotal, this));
    FormBuilder items(this, new DataSource(QrySumPedItem, this));
    CurrencyEdit1_ = new CurrencyEdit(this);
    CurrencyEdit1_->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1_->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    CurrencyEdit1_->setReadOnly(true);
    CurrencyEdit1_->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit1_->setAlignment(Qt::AlignRight);
    CurrencyEdit1_->setFixedWidth(130);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"Valor Total", orders.shownAmount("DBEdit1", "Expr1000", 130)},
        {"Total Descontos", orders.shownAmount("DBEdit2", "Expr1001", 130)},
        {"Total Itens", items.shownAmount("DBEdit3", "Expr1000", 130)},
        {"Total Lucros", items.shownAmount("DBEdit4", "Expr1001", 130)},
        {"Vr. Liquido:Lucros - Descontos", CurrencyEdit1_}};
    auto* sums = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        sums->addWidget(orders.label(boxes[i].first), 0, i);
        sums->addWidget(boxes[i].second, 1, i);
    }
    LabelAbaixoMinimo_ = new QLabel(this);
    LabelAbaixoMinimo_->setObjectName(QStringLiteral("LabelAbaixoMinimo"));
    LabelAbaixoMinimo_->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));
    if (minimumWarning_) {
        sums->addWidget(orders.label("Abaixo do Mínimo"), 0, 5);
        sums->addWidget(LabelAbaixoMinimo_, 1, 5);
    } else {
        LabelAbaixoMinimo_->setVisible(false);
    }
    sums->setColumnStretch(6, 1);
    return sums;
}

QWidget* TFResumoVendas::buildSummaryTab() {
    auto* summary = new QWidget(this);
    QGridLayout* sums = buildSums();
    FormBuilder form(summary, nullptr);
    DBGrid* orders = form.listGrid("DBGrid7", new DataSource(QryPedido, this),
                                   {{"Cod", "Cod", 60, Qt::AlignCenter},
                                    {"Data", "Data", 150},
                                    {"Nome_Cliente", "Cliente", 230},
                                    {"Contato", "Contato", 130},
                                    {"VrDesconto", "Desc.", 80, Qt::AlignRight},
                                    {"VrTotal", "Total", 100, Qt::AlignRight}},
                                   QSize(900, 200));
    DBGrid* items = form.listGrid("DBGrid1", new DataSource(TbPedidoItens, this),
                                  {{"CdPedido", "Pedido", 60, Qt::AlignRight},
                                   {"Data", "Data", 85},
                                   {"Qtd", "Qtd", 60, Qt::AlignRight},
                                   {"Uni_dade", "Uni", 40},
                                   {"Cod_Prod", "Codigo", 60, Qt::AlignRight},
                                   {"Nome_Item", "Descrição", 260},
                                   {"VrUnitario", "Valor Unitario", 95, Qt::AlignRight},
                                   {"VrTotal", "Total", 90, Qt::AlignRight},
                                   {"VrLuc", "Lucro", 90, Qt::AlignRight}});
    items->setMinimumHeight(200);
    auto* layout = new QVBoxLayout(summary);
    layout->addLayout(sums);
    layout->addWidget(orders, 1);
    layout->addWidget(items, 1);
    return summary;
}

void TFResumoVendas::ComboBox1Click() {
    period_.takeChosenMonth();
}

void TFResumoVendas::Button1Click() {
    if (!period_.valid(this)) return;
    const QDate first = period_.first->date(), last = period_.last->date();
    try {
        const QString where =
            QStringLiteral("Where ") + periodCondition(QStringLiteral("Data"), first, last);
        for (Query* q : {QryPedido, TbPedidoItens, QryTotal, QrySumPedItem}) {
            q->setSqlLine(kWhereLine, where);
            q->open();
        }
        first_ = first;
        last_ = last;
        showNetAndBelowMinimum();
        refreshCharts(true);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFResumoVendas::PageControl1Change(int) {
    if (PageControl1_->currentWidget() != Graficos_) return;
    if (!period_.valid(this)) return;
    try {
        refreshCharts(false);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFResumoVendas::refreshCharts(bool again) {
    if (PageControl1_->currentWidget() != Graficos_) return;
    const QDate first = period_.first->date(), last = period_.last->date();
    if (again || !Graficos_->showsPeriod(first, last)) Graficos_->showPeriod(first, last);
}

void TFResumoVendas::followCharts() {
    if (!Graficos_->hasPeriod()) return;
    if (PageControl1_->currentWidget() == Graficos_)
        Graficos_->showAgain();
    else
        Graficos_->setStale();  // drawn again when the tab is shown
}

void TFResumoVendas::showNetAndBelowMinimum() {
    if (!first_.isValid()) return;
    // An empty sum counts as 0.
    CurrencyEdit1_->setMoney(sumOf(QrySumPedItem, "Expr1001") - sumOf(QryTotal, "Expr1001"));
    if (!minimumWarning_) return;
    // Only concluded items have a date: the sold ones.
    LabelAbaixoMinimo_->setText(salesBelowMinimumText(salesBelowMinimum(
        tab_.connection(), periodCondition(QStringLiteral("Data"), first_, last_))));
}

void TFResumoVendas::Button2Click() {
    if (!QryPedido->isActive() || QryPedido->isEmpty()) return;
    try {
        TbPedidoItens->setSqlLine(kWhereLine,
                                  QStringLiteral("Where CdPedido = %1")
                                      .arg(QryPedido->field(QStringLiteral("Cod")).asInteger()));
        TbPedidoItens->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFResumoVendas::Button3Click() {
    if (!TbPedidoItens->isActive() || TbPedidoItens->isEmpty()) return;
    const int key = TbPedidoItens->fieldIndex(QStringLiteral("Cod"));
    std::vector<std::int64_t> items;
    items.reserve(static_cast<size_t>(TbPedidoItens->recordCount()));
    for (int row = 0; row < TbPedidoItens->recordCount(); ++row)
        items.push_back(TbPedidoItens->valueAt(row, key).toInteger());
    ProfitRecompute recompute(tab_.connection(), std::move(items));
    // The items and the sums show the new profits once it is stored, and
    // the net value is that of the sums as rewritten.
    recompute.touching(*TbPedidoItens);
    if (runCommand(this, recompute).done()) showNetAndBelowMinimum();
}

bool TFResumoVendas::previewKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_F12) return false;
    Button3_->setVisible(true);
    return true;
}

void TFResumoVendas::FormClose() {
    for (Query* q : {TbPedidoItens, QryPedido, QryTotal, QrySumPedItem, QryProdutos}) q->close();
}

}  // namespace morven
