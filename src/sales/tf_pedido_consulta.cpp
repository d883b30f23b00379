#include "tf_pedido_consulta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include "query.h"
#include "quote_report.h"
#include "report.h"
#include "report_error.h"
#include "sales_period.h"
#include "tab.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");

}  // namespace

TFPedidoConsulta::TFPedidoConsulta(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPedidoConsulta"));
    setWindowTitle(QStringLiteral("Pedido Consulta"));
    defineDatasets();
    buildControls();
    // FormCreate: the last thirty days; nothing is listed yet.
    DateEdit1_->setDate(Dates::today().addDays(-30));
    DateEdit2_->setDate(Dates::today());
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
    auto* print = new QPushButton(QStringLiteral("Imprimir"), this);
    print->setObjectName(QStringLiteral("Button2"));
    DBEdit1_ = new DBEdit(this);
    DBEdit1_->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1_->setDataSource(dsQryTotal);
    DBEdit1_->setDataField(QStringLiteral("Expr1000"));
    DBEdit1_->setReadOnly(true);
    DBEdit1_->setFocusPolicy(Qt::NoFocus);
    DBEdit1_->setAlignment(Qt::AlignRight);
    DBEdit1_->setFixedWidth(130);
    connect(ComboBox1_, &QComboBox::activated, this, &TFPedidoConsulta::ComboBox1Click);
    connect(consult, &QPushButton::clicked, this, &TFPedidoConsulta::Button1Click);
    connect(print, &QPushButton::clicked, this, &TFPedidoConsulta::Button2Click);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Periodo"), this), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Total do Perido"), this), 0, 5);
    top->addWidget(ComboBox1_, 1, 0);
    top->addWidget(DateEdit1_, 1, 1);
    top->addWidget(DateEdit2_, 1, 2);
    top->addWidget(consult, 1, 3);
    top->addWidget(print, 1, 4);
    top->addWidget(DBEdit1_, 1, 5);
    top->setColumnStretch(6, 1);

    DBGrid1_ = new DBGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setDataSource(dsPedido);
    int code =
        DBGrid1_->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 60, Qt::AlignCenter);
    DBGrid1_->setColumnTextColor(code, QColor(128, 0, 0));
    DBGrid1_->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 150);
    DBGrid1_->addColumn(QStringLiteral("Nome_Cliente"), QStringLiteral("Cliente"), 250);
    int total = DBGrid1_->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Valor Toral"), 100,
                                    Qt::AlignRight);
    DBGrid1_->setColumnTextColor(total, Qt::blue);
    DBGrid1_->addColumn(QStringLiteral("Forma_Pagto"), QStringLiteral("Forma Pagto"), 130);
    DBGrid1_->addColumn(QStringLiteral("DataVecto"), QStringLiteral("Data Vecto"), 90);

    DBGrid2_ = new DBGrid(this);
    DBGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2_->setDataSource(dsPedidoItens);
    DBGrid2_->addColumn(QStringLiteral("Cod_Prod"), QStringLiteral("Cod"), 60, Qt::AlignRight);
    DBGrid2_->addColumn(QStringLiteral("Nome_Item"), QStringLiteral("Produto"), 280);
    DBGrid2_->addColumn(QStringLiteral("Fabri_cante"), QStringLiteral("Fabricante"), 120);
    DBGrid2_->addColumn(QStringLiteral("Qtd"), QStringLiteral("Qtd"), 60, Qt::AlignRight);
    DBGrid2_->addColumn(QStringLiteral("VrUnitario"), QStringLiteral("Valor Unitario"), 100,
                        Qt::AlignRight);
    DBGrid2_->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Sub Total"), 100,
                        Qt::AlignRight);
    for (DBGrid* g : {DBGrid1_, DBGrid2_}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    DBGrid1_->setMinimumSize(780, 220);
    DBGrid2_->setMinimumHeight(150);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1_, 3);
    layout->addWidget(DBGrid2_, 2);
}

void TFPedidoConsulta::showItemsOfOrder() {
    const qint64 order =
        TbPedido->isEmpty() ? 0 : TbPedido->field(QStringLiteral("Cod")).asInteger();
    TbPedidoItens->setSqlLine(2, QStringLiteral("Where CdPedido = %1").arg(order));
    TbPedidoItens->open();
}

void TFPedidoConsulta::ComboBox1Click() {
    const int month = ComboBox1_->currentIndex() + 1;
    if (month < 1) return;
    setMonthPeriod(month, DateEdit1_, DateEdit2_);
}

void TFPedidoConsulta::Button1Click() {
    if (!periodBoxesValid(this, DateEdit1_, DateEdit2_)) return;
    const QDate first = DateEdit1_->date(), last = DateEdit2_->date();
    try {
        QryTotal->setSqlLine(2, QStringLiteral("Where ") +
                                    periodCondition(QStringLiteral("Data"), first, last, false));
        QryTotal->open();
        // The orders of the period are read through the date index; the
        // received sales among them (concluded and written off the stock on
        // receipt) are kept by the filter.
        TbPedido->setSqlLine(
            2, QStringLiteral("Where ") + periodCondition(QStringLiteral("Data"), first, last));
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
