#include "tf_pedido_consulta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "dialogs.h"
#include "form_builder.h"
#include "query.h"
#include "quote_report.h"
#include "report.h"
#include "report_error.h"
#include "sales_period.h"
#include "tab.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");
// The line of the queries that a consultation and the order chosen replace:
// their condition.
constexpr int kWhereLine = 2;

}  // namespace

TFPedidoConsulta::TFPedidoConsulta(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPedidoConsulta"));
    setWindowTitle(QStringLiteral("Pedido Consulta"));
    defineDatasets();
    buildControls();
    // FormCreate: the last thirty days; nothing is listed yet.
    period_.first->setDate(Dates::today().addDays(-30));
    period_.last->setDate(Dates::today());
    // Once consulted, the period's received sales and its total follow what
    // is stored: a sale received meanwhile, here or elsewhere, joins them.
    refreshOn(tab.notices(), {{{TbPedido, TbPedidoItens},
                               {QStringLiteral("Pedido"), QStringLiteral("PedidoItens")}},
                              {{QryTotal}, {QStringLiteral("Pedido")}}});
}

void TFPedidoConsulta::defineDatasets() {
    for (Table* shared : {tab_.TbClientes, tab_.TbFormaPagto, tab_.TbVendedor, tab_.TbProdutos,
                          tab_.TbProdutosFabric})
        shared->open();
    Connection* c = &tab_.connection();

    // The orders of the period: none until the first query.
    TbPedido = new Query(c,
                         {QStringLiteral("Select *"), QStringLiteral("From Pedido"),
                          QStringLiteral("Where Cod = 0"), QStringLiteral("Order by Data")},
                         this);
    TbPedido->setObjectName(QStringLiteral("TbPedido"));
    TbPedido->setReadOnly(true);
    TbPedido->addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                             tab_.TbClientes, QStringLiteral("Cod"), QStringLiteral("Nome"));
    TbPedido->addLookupField(QStringLiteral("Forma_Pagto"), QStringLiteral("CdFormaPagto"),
                             tab_.TbFormaPagto, QStringLiteral("Cod"), QStringLiteral("Nome"));
    TbPedido->addLookupField(QStringLiteral("Nome_Vendedor"), QStringLiteral("CdVendedor"),
                             tab_.TbVendedor, QStringLiteral("Cod"), QStringLiteral("Nome"));
    TbPedido->setDisplayFormat(QStringLiteral("Cod"), QStringLiteral("00000"));
    for (const char* f : {"VrProdutos", "VrDesconto", "VrFrete", "VrTotal"})
        TbPedido->setDisplayFormat(QString::fromLatin1(f), kMoney);
    dsPedido = new DataSource(TbPedido, this);

    // The items of the order chosen.
    TbPedidoItens =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                   QStringLiteral("Where CdPedido = 0"), QStringLiteral("Order by Cod")},
                  this);
    TbPedidoItens->setObjectName(QStringLiteral("TbPedidoItens"));
    TbPedidoItens->setReadOnly(true);
    TbPedidoItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, QStringLiteral("Reg"), QStringLiteral("Nome"));
    TbPedidoItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, QStringLiteral("Reg"), QStringLiteral("Cod"));
    TbPedidoItens->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFatric"),
                                  tab_.TbProdutosFabric, QStringLiteral("Cod"),
                                  QStringLiteral("Nome"));
    for (const char* f : {"VrUnitario", "VrTotal"})
        TbPedidoItens->setDisplayFormat(QString::fromLatin1(f), kMoney);
    TbPedidoItens->setDisplayFormat(QStringLiteral("Qtd"), kMoney);
    dsPedidoItens = new DataSource(TbPedidoItens, this);

    QryTotal = new Query(c,
                         {QStringLiteral("Select Sum(VrTotal)"), QStringLiteral("From Pedido"),
                          QStringLiteral("Where Cod = 0")},
                         this);
    QryTotal->setObjectName(QStringLiteral("QryTotal"));
    QryTotal->setDisplayFormat(QStringLiteral("Expr1000"), kMoney);
    dsQryTotal = new DataSource(QryTotal, this);

    TbPedido->afterScroll = [this](Dataset&) { showItemsOfOrder(); };
    TbPedido->open();
    QryTotal->open();
}

void TFPedidoConsulta::buildControls() {
    QLayout* top = buildPeriodRow();
    FormBuilder form(this, nullptr);
    DBGrid* orders = form.listGrid("DBGrid1", dsPedido,
                                   {{"Cod", "Cod", 60, Qt::AlignCenter, QColor(128, 0, 0)},
                                    {"Data", "Data", 150},
                                    {"Nome_Cliente", "Cliente", 250},
                                    {"VrTotal", "Valor Toral", 100, Qt::AlignRight, Qt::blue},
                                    {"Forma_Pagto", "Forma Pagto", 130},
                                    {"DataVecto", "Data Vecto", 90}},
                                   QSize(780, 220));
    DBGrid* items = form.listGrid("DBGrid2", dsPedidoItens,
                                  {{"Cod_Prod", "Cod", 60, Qt::AlignRight},
                                   {"Nome_Item", "Produto", 280},
                                   {"Fabri_cante", "Fabricante", 120},
                                   {"Qtd", "Qtd", 60, Qt::AlignRight},
                                   {"VrUnitario", "Valor Unitario", 100, Qt::AlignRight},
                                   {"VrTotal", "Sub Total", 100, Qt::AlignRight}});
    items->setMinimumHeight(150);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(orders, 3);
    layout->addWidget(items, 2);
}

QLayout* TFPedidoConsulta::buildPeriodRow() {
    auto* top = new QGridLayout;
    period_ = PeriodBoxes::addTo(this, top);
    auto* consult = new QPushButton(QStringLiteral("Consultar"), this);
    consult->setObjectName(QStringLiteral("Button1"));
    auto* print = new QPushButton(QStringLiteral("Imprimir"), this);
    print->setObjectName(QStringLiteral("Button2"));
    connect(period_.months, &QComboBox::activated, this, &TFPedidoConsulta::ComboBox1Click);
    connect(consult, &QPushButton::clicked, this, &TFPedidoConsulta::Button1Click);
    connect(print, &QPushButton::clicked, this, &TFPedidoConsulta::Button2Click);
    FormBuilder total(this, dsQryTotal);
    top->addWidget(total.label("Total do Perido"), 0, 5);
    top->addWidget(consult, 1, 3);
    top->addWidget(print, 1, 4);
    top->addWidget(total.shownAmount("DBEdit1", "Expr1000", 130), 1, 5);
    top->setColumnStretch(6, 1);
    return top;
}

void TFPedidoConsulta::showItemsOfOrder() {
    const qint64 order =
        TbPedido->isEmpty() ? 0 : TbPedido->field(QStringLiteral("Cod")).asInteger();
    TbPedidoItens->setSqlLine(kWhereLine, QStringLiteral("Where CdPedido = %1").arg(order));
    TbPedidoItens->open();
}

void TFPedidoConsulta::ComboBox1Click() {
    period_.takeChosenMonth();
}

void TFPedidoConsulta::Button1Click() {
    if (!period_.valid(this)) return;
    const QDate first = period_.first->date(), last = period_.last->date();
    try {
        QryTotal->setSqlLine(
            kWhereLine,
            QStringLiteral("Where ") + periodCondition(QStringLiteral("Data"), first, last, false));
        QryTotal->open();
        // The orders of the period are read through the date index; the
        // received sales among them (concluded and written off the stock on
        // receipt) are kept by the filter.
        TbPedido->setSqlLine(kWhereLine, QStringLiteral("Where ") +
                                             periodCondition(QStringLiteral("Data"), first, last));
        TbPedido->setFilter(QStringLiteral("Concluido = True and BaixaEstoque = True"));
        TbPedido->open();
        TbPedido->first();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFPedidoConsulta::Button2Click() {
    try {
        std::unique_ptr<Report> report =
            quoteReport(TbPedidoItens, TbPedido, tab_.TbMorven, QStringLiteral("Nome_Vendedor"));
        Dialogs::instance().preview(this, *report);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, e.text());
    }
}

void TFPedidoConsulta::FormClose() {
    TbPedidoItens->close();
    TbPedido->close();
    QryTotal->close();
}

}  // namespace morven
