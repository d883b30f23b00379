#include "tf_resumo_vendas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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
    DateEdit1_->setDate(Dates::today().addDays(-30));
    DateEdit2_->setDate(Dates::today());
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
    ComboBox1_ = new QComboBox(this);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    fillPeriodMonths(ComboBox1_);
    ComboBox1_->setMinimumWidth(130);
    DateEdit1_ = new DBDateEdit(this);
    DateEdit1_->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2_ = new DBDateEdit(this);
    DateEdit2_->setObjectName(QStringLiteral("DateEdit2"));
    auto* consult = new QPushButton(QStringLiteral("Consultar"), this);
    consult->setObjectName(QStringLiteral("Button1"));
    auto* items = new QPushButton(QStringLiteral("Ver Itens"), this);
    items->setObjectName(QStringLiteral("Button2"));
    Button3_ = new QPushButton(QStringLiteral("Lucros"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    Button3_->setVisible(false);  // F12 shows it
    connect(ComboBox1_, &QComboBox::activated, this, &TFResumoVendas::ComboBox1Click);
    connect(consult, &QPushButton::clicked, this, &TFResumoVendas::Button1Click);
    connect(items, &QPushButton::clicked, this, &TFResumoVendas::Button2Click);
    connect(Button3_, &QPushButton::clicked, this, &TFResumoVendas::Button3Click);

    auto sumBox = [this](const char* name, Query* query, const char* field) {
        auto* box = new DBEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataSource(new DataSource(query, box));
        box->setDataField(QString::fromLatin1(field));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(130);
        return box;
    };
    DBEdit* total = sumBox("DBEdit1", QryTotal, "Expr1000");
    DBEdit* discounts = sumBox("DBEdit2", QryTotal, "Expr1001");
    DBEdit* itemsTotal = sumBox("DBEdit3", QrySumPedItem, "Expr1000");
    DBEdit* profits = sumBox("DBEdit4", QrySumPedItem, "Expr1001");
    CurrencyEdit1_ = new CurrencyEdit(this);
    CurrencyEdit1_->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1_->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    CurrencyEdit1_->setReadOnly(true);
    CurrencyEdit1_->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit1_->setAlignment(Qt::AlignRight);
    CurrencyEdit1_->setFixedWidth(130);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Periodo"), this), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 2);
    top->addWidget(ComboBox1_, 1, 0);
    top->addWidget(DateEdit1_, 1, 1);
    top->addWidget(DateEdit2_, 1, 2);
    top->addWidget(consult, 1, 3);
    top->addWidget(items, 1, 4);
    top->addWidget(Button3_, 1, 5);
    top->setColumnStretch(6, 1);

    auto* sums = new QGridLayout;
    const std::pair<const char*, QWidget*> boxes[] = {
        {"Valor Total", total},
        {"Total Descontos", discounts},
        {"Total Itens", itemsTotal},
        {"Total Lucros", profits},
        {"Vr. Liquido:Lucros - Descontos", CurrencyEdit1_}};
    for (int i = 0; i < 5; ++i) {
        sums->addWidget(new QLabel(QString::fromLatin1(boxes[i].first), this), 0, i);
        sums->addWidget(boxes[i].second, 1, i);
    }
    LabelAbaixoMinimo_ = new QLabel(this);
    LabelAbaixoMinimo_->setObjectName(QStringLiteral("LabelAbaixoMinimo"));
    LabelAbaixoMinimo_->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));
    if (minimumWarning_) {
        sums->addWidget(new QLabel(QStringLiteral("Abaixo do Mínimo"), this), 0, 5);
        sums->addWidget(LabelAbaixoMinimo_, 1, 5);
    } else {
        LabelAbaixoMinimo_->setVisible(false);
    }
    sums->setColumnStretch(6, 1);

    DBGrid7_ = new DBGrid(this);
    DBGrid7_->setObjectName(QStringLiteral("DBGrid7"));
    DBGrid7_->setDataSource(new DataSource(QryPedido, DBGrid7_));
    DBGrid7_->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 60, Qt::AlignCenter);
    DBGrid7_->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 150);
    DBGrid7_->addColumn(QStringLiteral("Nome_Cliente"), QStringLiteral("Cliente"), 230);
    DBGrid7_->addColumn(QStringLiteral("Contato"), QStringLiteral("Contato"), 130);
    DBGrid7_->addColumn(QStringLiteral("VrDesconto"), QStringLiteral("Desc."), 80, Qt::AlignRight);
    DBGrid7_->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Total"), 100, Qt::AlignRight);

    auto* itemGrid = new DBGrid(this);
    itemGrid->setObjectName(QStringLiteral("DBGrid1"));
    itemGrid->setDataSource(new DataSource(TbPedidoItens, itemGrid));
    itemGrid->addColumn(QStringLiteral("CdPedido"), QStringLiteral("Pedido"), 60, Qt::AlignRight);
    itemGrid->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 85);
    itemGrid->addColumn(QStringLiteral("Qtd"), QStringLiteral("Qtd"), 60, Qt::AlignRight);
    itemGrid->addColumn(QStringLiteral("Uni_dade"), QStringLiteral("Uni"), 40);
    itemGrid->addColumn(QStringLiteral("Cod_Prod"), QStringLiteral("Codigo"), 60, Qt::AlignRight);
    itemGrid->addColumn(QStringLiteral("Nome_Item"), QStringLiteral("Descrição"), 260);
    itemGrid->addColumn(QStringLiteral("VrUnitario"), QStringLiteral("Valor Unitario"), 95,
                        Qt::AlignRight);
    itemGrid->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Total"), 90, Qt::AlignRight);
    itemGrid->addColumn(QStringLiteral("VrLuc"), QStringLiteral("Lucro"), 90, Qt::AlignRight);
    for (DBGrid* g : {DBGrid7_, itemGrid}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    DBGrid7_->setMinimumSize(900, 200);
    itemGrid->setMinimumHeight(200);

    auto* summary = new QWidget(this);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addLayout(sums);
    summaryLayout->addWidget(DBGrid7_, 1);
    summaryLayout->addWidget(itemGrid, 1);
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

void TFResumoVendas::ComboBox1Click() {
    const int month = ComboBox1_->currentIndex() + 1;
    if (month < 1) return;
    setMonthPeriod(month, DateEdit1_, DateEdit2_);
}

void TFResumoVendas::Button1Click() {
    if (!periodBoxesValid(this, DateEdit1_, DateEdit2_)) return;
    const QDate first = DateEdit1_->date(), last = DateEdit2_->date();
    try {
        const QString where =
            QStringLiteral("Where ") + periodCondition(QStringLiteral("Data"), first, last);
        for (Query* q : {QryPedido, TbPedidoItens, QryTotal, QrySumPedItem}) {
            q->setSqlLine(2, where);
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
    if (!periodBoxesValid(this, DateEdit1_, DateEdit2_)) return;
    try {
        refreshCharts(false);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFResumoVendas::refreshCharts(bool again) {
    if (PageControl1_->currentWidget() != Graficos_) return;
    const QDate first = DateEdit1_->date(), last = DateEdit2_->date();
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
        TbPedidoItens->setSqlLine(2, QStringLiteral("Where CdPedido = %1")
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
    // The items and the sums show the new profits once it is stored.
    recompute.touching(*TbPedidoItens);
    runCommand(this, recompute);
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
