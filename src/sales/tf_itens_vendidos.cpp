#include "tf_itens_vendidos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "form_builder.h"
#include "minimum_price.h"
#include "query.h"
#include "sales_colors.h"
#include "sales_period.h"
#include "tab.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");
// The line of the queries that a listing, a choice or the order chosen
// replaces: their condition.
constexpr int kWhereLine = 2;
const QColor kRowTint(235, 243, 252);

Query* makeQuery(Connection* c, const char* name, const QStringList& lines, QObject* parent) {
    auto* q = new Query(c, lines, parent);
    q->setObjectName(QString::fromLatin1(name));
    q->setReadOnly(true);
    return q;
}

// A list of the rows of a dataset, its lines tinted alternately.
DBGrid* tintedList(QWidget* parent, const char* name, Dataset* rows,
                   std::initializer_list<GridColumnSpec> columns) {
    DBGrid* grid = FormBuilder(parent, nullptr)
                       .listGrid(QLatin1String(name), new DataSource(rows, parent), columns);
    grid->setAlternateRowColor(kRowTint);
    return grid;
}

CurrencyEdit* totalBox(QWidget* parent, const char* name) {
    auto* box = new CurrencyEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setDisplayFormat(kMoney);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(140);
    box->setValue(0);
    return box;
}

}  // namespace

TFItensVendidos::TFItensVendidos(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FItensVendidos"));
    setWindowTitle(QStringLiteral("Lista de Vendas"));
    setResizable(true);
    minimumWarning_ = minimumPriceWarning(tab.settings());
    defineDatasets();
    buildControls();
    // FormCreate: the current month.
    const QDate today = Dates::today();
    JvDateIni_->setDate(QDate(today.year(), today.month(), 1));
    JvDateFim_->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    TabSheet1Show();
    // Nothing is listed until a listing button is pressed; what a listing
    // shows then follows the orders and items as stored (an order concluded
    // or received meanwhile, here or elsewhere), with its totals.
    refreshOn(tab.notices(),
              {{{QrCliente}, {QStringLiteral("Clientes")}},
               {{QrColaborador}, {QStringLiteral("Vendedor")}},
               {{QrPedidos, QrItensPed},
                {QStringLiteral("Pedido"), QStringLiteral("PedidoItens")},
                [this] {
                    showOrdersTotal();
                    showBelowMinimum();
                }},
               // The summaries sort by the names their lookups give.
               {{FDPedCli},
                {QStringLiteral("Pedido"), QStringLiteral("Clientes")},
                [this] { showSum(FDPedCli, "Total", JvCalcEdit2_); }},
               {{FDPedVend},
                {QStringLiteral("Pedido"), QStringLiteral("Vendedor")},
                [this] { showSum(FDPedVend, "Total", JvCalcEdit3_); }},
               {{FDMemTable1}, {QStringLiteral("PedidoItens"), QStringLiteral("Produtos")}}});
}

void TFItensVendidos::defineDatasets() {
    for (Table* shared : {tab_.TbClientes, tab_.TbVendedor, tab_.TbProdutos}) shared->open();
    Connection* c = &tab_.connection();
    defineOrderDatasets(c);
    defineSummaries(c);
    QrPedidos->afterScroll = [this](Dataset&) { reloadItemsOfOrder(); };
    // Created empty when the screen opens.
    for (Query* q :
         {QrCliente, QrColaborador, QrPedidos, QrItensPed, FDPedCli, FDPedVend, FDMemTable1})
        q->open();
}

void TFItensVendidos::defineOrderDatasets(Connection* c) {
    QrCliente = makeQuery(c, "QrCliente",
                          {QStringLiteral("Select Cod, Nome "), QStringLiteral("From Clientes "),
                           QStringLiteral("Where Ativo = True"), QStringLiteral("Order by Nome")},
                          this);
    QrColaborador =
        makeQuery(c, "QrColaborador",
                  {QStringLiteral("Select Cod, Nome "), QStringLiteral("From Vendedor "),
                   QStringLiteral("Where Ativo = True"), QStringLiteral("Order by Nome")},
                  this);

    QrPedidos = makeQuery(
        c, "QrPedidos",
        {QStringLiteral(
             "Select Cod,CdCliente,CdVendedor,Data,VrProdutos,VrDesconto,VrFrete,VrTotal"),
         QStringLiteral("From Pedido"), QStringLiteral("Where Cod = 0")},
        this);
    QrPedidos->addLookupField(QStringLiteral("_Cliente"), QStringLiteral("CdCliente"),
                              tab_.TbClientes, QStringLiteral("Cod"), QStringLiteral("Nome"), 70);
    QrPedidos->addLookupField(QStringLiteral("_Vendedor"), QStringLiteral("CdVendedor"),
                              tab_.TbVendedor, QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    QrPedidos->setDisplayFormat(QStringLiteral("Cod"), QStringLiteral("00000"));
    for (const char* f : {"VrProdutos", "VrDesconto", "VrFrete", "VrTotal"})
        QrPedidos->setDisplayFormat(QString::fromLatin1(f), kMoney);

    QrItensPed = makeQuery(c, "QrItensPed",
                           {QStringLiteral("Select * "), QStringLiteral("From PedidoItens"),
                            QStringLiteral("Where CdPedido = 0")},
                           this);
    QrItensPed->addLookupField(QStringLiteral("_Produto"), QStringLiteral("CdItem"),
                               tab_.TbProdutos, QStringLiteral("Reg"), QStringLiteral("Nome"));
    for (const char* f : {"Qtd", "VrUnitario", "VrTotal"})
        QrItensPed->setDisplayFormat(QString::fromLatin1(f), kMoney);
}

void TFItensVendidos::defineSummaries(Connection* c) {
    FDPedCli = makeQuery(
        c, "FDPedCli",
        {QStringLiteral("Select CdCliente, Sum(VrTotal) as Total "), QStringLiteral("From Pedido "),
         QStringLiteral("Where Cod = 0"), QStringLiteral("Group by CdCliente")},
        this);
    FDPedCli->addLookupField(QStringLiteral("_Cliente"), QStringLiteral("CdCliente"),
                             tab_.TbClientes, QStringLiteral("Cod"), QStringLiteral("Nome"), 70);
    FDPedCli->setDisplayFormat(QStringLiteral("Total"), kMoney);
    FDPedVend = makeQuery(c, "FDPedVend",
                          {QStringLiteral("Select CdVendedor, Sum(VrTotal) as Total "),
                           QStringLiteral("From Pedido "), QStringLiteral("Where Cod = 0"),
                           QStringLiteral("Group by CdVendedor")},
                          this);
    FDPedVend->addLookupField(QStringLiteral("_Vendedor"), QStringLiteral("CdVendedor"),
                              tab_.TbVendedor, QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    FDPedVend->setDisplayFormat(QStringLiteral("Total"), kMoney);
    FDMemTable1 = makeQuery(
        c, "FDMemTable1",
        {QStringLiteral("Select CdItem, Sum(Qtd) as QtVenda"), QStringLiteral("From PedidoItens"),
         QStringLiteral("Where Cod = 0"), QStringLiteral("Group by CdItem")},
        this);
    FDMemTable1->addLookupField(QStringLiteral("Produto"), QStringLiteral("CdItem"),
                                tab_.TbProdutos, QStringLiteral("Reg"), QStringLiteral("Nome"), 70);
    FDMemTable1->setDisplayFormat(QStringLiteral("QtVenda"), kMoney);
}

void TFItensVendidos::buildControls() {
    QLayout* top = buildChoices();
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildOrdersTab(), QStringLiteral("Pedidos         "));
    PageControl1_->addTab(summaryTab("JvDBGrid4", FDPedCli,
                                     {{"CdCliente", "Cod", 60, Qt::AlignRight},
                                      {"_Cliente", "Cliente", 380},
                                      {"Total", "Total", 120, Qt::AlignRight}},
                                     "TOTAL DOS CLIENTES", "JvCalcEdit2", &JvCalcEdit2_),
                          QStringLiteral("Clientes         "));
    PageControl1_->addTab(summaryTab("JvDBGrid5", FDPedVend,
                                     {{"CdVendedor", "Cod", 60, Qt::AlignCenter},
                                      {"_Vendedor", "Vendedor", 380},
                                      {"Total", "Total", 120, Qt::AlignRight}},
                                     "TOTAL DOS VENDEDORES", "JvCalcEdit3", &JvCalcEdit3_),
                          QStringLiteral("Vendedor     "));
    PageControl1_->addTab(summaryTab("JvDBGrid1", FDMemTable1,
                                     {{"CdItem", "CdItem", 70, Qt::AlignRight},
                                      {"Produto", "Produto", 380},
                                      {"QtVenda", "QtVenda", 100, Qt::AlignRight}},
                                     nullptr, nullptr, nullptr),
                          QStringLiteral("Itens           "));
    for (int i = 0; i < 4; ++i)
        PageControl1_->widget(i)->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    connect(PageControl1_, &QTabWidget::currentChanged, this, &TFItensVendidos::showListButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1_, 1);
    resize(980, 620);
}

DBLookupComboBox* TFItensVendidos::chooser(const char* name, Query* list) {
    auto* box = new DBLookupComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(new DataSource(list, box));
    box->setKeyField(QStringLiteral("Cod"));
    box->setListField(QStringLiteral("Nome"));
    box->setDropDownRows(21);
    box->setMinimumWidth(240);
    return box;
}

QLayout* TFItensVendidos::buildChoices() {
    JvDateIni_ = new DBDateEdit(this);
    JvDateIni_->setObjectName(QStringLiteral("JvDateIni"));
    JvDateFim_ = new DBDateEdit(this);
    JvDateFim_->setObjectName(QStringLiteral("JvDateFim"));
    CheckBox1_ = new QCheckBox(QStringLiteral("Clientes Ativos"), this);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setChecked(true);
    CheckBox2_ = new QCheckBox(QStringLiteral("Vendedor Ativo"), this);
    CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2_->setChecked(true);
    connect(CheckBox1_, &QCheckBox::clicked, this, &TFItensVendidos::CheckBox1Click);
    connect(CheckBox2_, &QCheckBox::clicked, this, &TFItensVendidos::CheckBox2Click);
    DBLookupCliente1_ = chooser("DBLookupCliente1", QrCliente);
    DBLookupColaborador1_ = chooser("DBLookupColaborador1", QrColaborador);

    const char* captions[] = {"Listar Pedidos", "Listar Clientes", "Listar Vendedor",
                              "Listar Itens"};
    void (TFItensVendidos::*handlers[])() = {
        &TFItensVendidos::JvImgBtn1Click, &TFItensVendidos::JvImgBtn2Click,
        &TFItensVendidos::JvImgBtn3Click, &TFItensVendidos::JvImgBtn4Click};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        listButtons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        listButtons_[i]->setObjectName(QStringLiteral("JvImgBtn%1").arg(i + 1));
        listButtons_[i]->setMinimumWidth(130);
        connect(listButtons_[i], &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(listButtons_[i]);
    }

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Data Inicio"), this), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Data Fim"), this), 0, 1);
    top->addWidget(CheckBox1_, 0, 2);
    top->addWidget(CheckBox2_, 0, 3);
    top->addWidget(JvDateIni_, 1, 0);
    top->addWidget(JvDateFim_, 1, 1);
    top->addWidget(DBLookupCliente1_, 1, 2);
    top->addWidget(DBLookupColaborador1_, 1, 3);
    top->addLayout(buttons, 1, 4);
    top->setColumnStretch(5, 1);
    return top;
}

QWidget* TFItensVendidos::buildOrdersTab() {
    auto* page = new QWidget(this);
    DBGrid* orders = tintedList(page, "JvDBGrid2", QrPedidos,
                                {{"Cod", "Pedido", 60, Qt::AlignCenter},
                                 {"_Cliente", "Cliente", 220},
                                 {"_Vendedor", "Vebdedor", 150},
                                 {"Data", "Data", 150},
                                 {"VrProdutos", "VrProdutos", 90, Qt::AlignRight},
                                 {"VrDesconto", "VrDesconto", 90, Qt::AlignRight},
                                 {"VrFrete", "VrFrete", 90, Qt::AlignRight},
                                 {"VrTotal", "VrTotal", 90, Qt::AlignRight}});
    DBGrid* items = tintedList(page, "JvDBGrid3", QrItensPed,
                               {{"Cod", "Cod", 60, Qt::AlignRight},
                                {"_Produto", "Produto", 320},
                                {"Qtd", "Qtd", 70, Qt::AlignRight},
                                {"VrUnitario", "VrUnitario", 90, Qt::AlignRight},
                                {"VrTotal", "VrTotal", 90, Qt::AlignRight}});
    JvCalcEdit1_ = totalBox(page, "JvCalcEdit1");

    LabelAbaixoMinimo_ = new QLabel(page);
    LabelAbaixoMinimo_->setObjectName(QStringLiteral("LabelAbaixoMinimo"));
    LabelAbaixoMinimo_->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));

    auto* total = new QHBoxLayout;
    if (minimumWarning_) {
        total->addWidget(new QLabel(QStringLiteral("ABAIXO DO MÍNIMO"), page));
        total->addWidget(LabelAbaixoMinimo_);
    } else {
        LabelAbaixoMinimo_->setVisible(false);
    }
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("TOTAL DOS PEDIDOS"), page));
    total->addWidget(JvCalcEdit1_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(orders, 3);
    layout->addWidget(items, 2);
    layout->addLayout(total);
    return page;
}

QWidget* TFItensVendidos::summaryTab(const char* gridName, Dataset* summary,
                                     std::initializer_list<GridColumnSpec> columns,
                                     const char* totalCaption, const char* totalName,
                                     CurrencyEdit** total) {
    auto* page = new QWidget(this);
    DBGrid* grid = tintedList(page, gridName, summary, columns);
    grid->setTitleSort(true);  // a title sorts ascending, a second click descending
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    if (total) {
        *total = totalBox(page, totalName);
        auto* line = new QHBoxLayout;
        line->addStretch();
        line->addWidget(new QLabel(QString::fromLatin1(totalCaption), page));
        line->addWidget(*total);
        layout->addLayout(line);
    }
    return page;
}

void TFItensVendidos::showListButton(int tab) {
    for (int i = 0; i < 4; ++i) listButtons_[i]->setVisible(i == tab);
}

void TFItensVendidos::TabSheet1Show() {
    showListButton(0);
}
void TFItensVendidos::TabSheet2Show() {
    showListButton(1);
}
void TFItensVendidos::TabSheet3Show() {
    showListButton(2);
}
void TFItensVendidos::TabSheet4Show() {
    showListButton(3);
}

void TFItensVendidos::CheckBox1Click() {
    QrCliente->setSqlLine(kWhereLine, CheckBox1_->isChecked()
                                          ? QStringLiteral("Where Ativo = True")
                                          : QStringLiteral("Where Ativo = False"));
    QrCliente->open();
}

void TFItensVendidos::CheckBox2Click() {
    QrColaborador->setSqlLine(kWhereLine, CheckBox2_->isChecked()
                                              ? QStringLiteral("Where Ativo = True")
                                              : QStringLiteral("Where Ativo = False"));
    QrColaborador->open();
}

bool TFItensVendidos::previewKey(QKeyEvent* event) {
    // F7 empties the customer or seller choice.
    if (event->key() != Qt::Key_F7) return false;
    for (DBLookupComboBox* box : {DBLookupCliente1_, DBLookupColaborador1_}) {
        if (box->hasFocus()) {
            box->clear();
            return true;
        }
    }
    return false;
}

bool TFItensVendidos::periodChecked() {
    if (!DataValida(JvDateIni_->text())) {
        Dialogs::instance().message(this, QStringLiteral("Data Inicial Inválida !"));
        JvDateIni_->setFocus();
        return false;
    }
    if (!DataValida(JvDateFim_->text())) {
        Dialogs::instance().message(this, QStringLiteral("Data Final Inválida !"));
        JvDateFim_->setFocus();
        return false;
    }
    first_ = JvDateIni_->date();
    last_ = JvDateFim_->date();
    if (last_ < first_) {
        Dialogs::instance().message(this, QStringLiteral("Data Inicial maior que Data Final !"));
        JvDateIni_->setFocus();
        return false;
    }
    return true;
}

QString TFItensVendidos::customerAndSeller() const {
    // Codes taken from the rows of the lists, never typed text.
    QString condition;
    if (!DBLookupCliente1_->keyValue().isNull())
        condition +=
            QStringLiteral(" and CdCliente = %1").arg(DBLookupCliente1_->keyValue().toInteger());
    if (!DBLookupColaborador1_->keyValue().isNull())
        condition += QStringLiteral(" and CdVendedor = %1")
                         .arg(DBLookupColaborador1_->keyValue().toInteger());
    return condition;
}

void TFItensVendidos::reloadItemsOfOrder() {
    const qint64 order =
        QrPedidos->isEmpty() ? 0 : QrPedidos->field(QStringLiteral("Cod")).asInteger();
    QrItensPed->setSqlLine(kWhereLine, QStringLiteral("Where CdPedido = %1").arg(order));
    QrItensPed->open();
}

void TFItensVendidos::JvImgBtn1Click() {
    if (!periodChecked()) return;
    try {
        QrPedidos->setSqlLine(kWhereLine,
                              QStringLiteral("Where ") +
                                  periodCondition(QStringLiteral("Data"), first_, last_) +
                                  customerAndSeller() + QStringLiteral(" Order by Data"));
        QrPedidos->open();
        // The items' own date, customer and seller, as "Listar Itens" selects
        // them.
        listedCondition_ =
            periodCondition(QStringLiteral("Data"), first_, last_) + customerAndSeller();
        showOrdersTotal();
        showBelowMinimum();
        QrPedidos->last();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFItensVendidos::showOrdersTotal() {
    showSum(QrPedidos, "VrTotal", JvCalcEdit1_);
}

void TFItensVendidos::showBelowMinimum() {
    if (!minimumWarning_ || listedCondition_.isEmpty()) return;
    LabelAbaixoMinimo_->setText(
        salesBelowMinimumText(salesBelowMinimum(tab_.connection(), listedCondition_)));
}

void TFItensVendidos::showSum(Dataset* rows, const char* field, CurrencyEdit* total) {
    const int column = rows->fieldIndex(QString::fromLatin1(field));
    Money sum;
    for (int row = 0; column >= 0 && row < rows->recordCount(); ++row)
        sum += rows->valueAt(row, column).toMoney();
    total->setMoney(sum);
}

void TFItensVendidos::listSummary(Query* summary, const QString& condition, const QString& sort,
                                  CurrencyEdit* total) {
    try {
        summary->setSqlLine(kWhereLine, QStringLiteral("Where ") + condition);
        summary->open();
        summary->setSort(sort);
        summary->first();
        if (total) showSum(summary, "Total", total);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFItensVendidos::JvImgBtn2Click() {
    DBLookupCliente1_->clear();
    DBLookupColaborador1_->clear();
    if (!periodChecked()) return;
    listSummary(FDPedCli,
                periodCondition(QStringLiteral("Data"), first_, last_) +
                    QStringLiteral(" and CdCliente > 0"),
                QStringLiteral("_Cliente"), JvCalcEdit2_);
}

void TFItensVendidos::JvImgBtn3Click() {
    DBLookupCliente1_->clear();
    DBLookupColaborador1_->clear();
    if (!periodChecked()) return;
    listSummary(FDPedVend,
                periodCondition(QStringLiteral("Data"), first_, last_) +
                    QStringLiteral(" and CdVendedor > 0"),
                QStringLiteral("_Vendedor"), JvCalcEdit3_);
}

void TFItensVendidos::JvImgBtn4Click() {
    if (!periodChecked()) return;
    // Items of orders never concluded have no date: no period holds them.
    listSummary(FDMemTable1,
                periodCondition(QStringLiteral("Data"), first_, last_) + customerAndSeller(),
                QStringLiteral("QtVenda, Produto"), nullptr);
}

void TFItensVendidos::FormClose() {
    for (Query* q :
         {QrItensPed, QrPedidos, FDPedCli, FDPedVend, FDMemTable1, QrCliente, QrColaborador})
        q->close();
}

}  // namespace morven
