// Tab 1 "F2 - Pedidos" of the order screen: its controls.

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "below_minimum_marks.h"
#include "count_panel.h"
#include "currency_edit.h"
#include "data_source.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "form_builder.h"
#include "icon_cache.h"
#include "input_exits.h"
#include "query.h"
#include "sales_colors.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "state_binder.h"
#include "table.h"
#include "tf_pedido.h"
#include "tool_button.h"

namespace morven {

QToolButton* TFPedido::toolButton(const char* name, const char* hint, const char* icon,
                                  void (TFPedido::*handler)()) {
    QToolButton* b = makeToolButton(this, QString::fromLatin1(name), QString::fromUtf8(hint),
                                    QString::fromLatin1(icon));
    connect(b, &QToolButton::clicked, this, handler);
    return b;
}

DBGrid* TFPedido::itemsGrid(const char* name, QWidget* parent) {
    auto* grid = new DBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSource(dsPedidoItens);
    grid->addColumn(QStringLiteral("Cod_Prod"), QStringLiteral("Cod"), 60, Qt::AlignRight);
    grid->addColumn(QStringLiteral("Nome_Item"), QStringLiteral("Produto"), 300);
    grid->addColumn(QStringLiteral("Fabri_cante"), QStringLiteral("Fabricante"), 120);
    grid->addColumn(QStringLiteral("Qtd"), QStringLiteral("Qtd"), 70, Qt::AlignRight);
    grid->addColumn(QStringLiteral("VrUnitario"), QStringLiteral("Valor Unitario"), 95,
                    Qt::AlignRight);
    grid->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Sub Total"), 95, Qt::AlignRight);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &DBGrid::deletePressed, this, &TFPedido::DBGrid1KeyDown);
    if (minimumWarning_) grid->setItemDelegate(new BelowMinimumMarks(grid));
    return grid;
}

DBGrid* TFPedido::ordersGrid(const char* name, QWidget* parent) {
    auto* grid = new DBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSource(dsPedido);
    grid->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 60, Qt::AlignRight);
    grid->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 150);
    grid->addColumn(QStringLiteral("Nome_Cliente"), QStringLiteral("Cliente"), 280);
    grid->addColumn(QStringLiteral("Contato"), QStringLiteral("Contato"), 150);
    grid->addColumn(QStringLiteral("VrTotal"), QStringLiteral("Total"), 95, Qt::AlignRight);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QWidget* TFPedido::buildOrderTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid7_ = ordersGrid("DBGrid7", page);
    DBGrid7_->setMaximumHeight(130);

    Gauge1_ = new QProgressBar(page);
    Gauge1_->setObjectName(QStringLiteral("Gauge1"));
    Gauge1_->setVisible(false);

    DBGrid1_ = itemsGrid("DBGrid1", page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid7_);
    layout->addWidget(Gauge1_);
    layout->addWidget(buildOrderToolBar());
    layout->addWidget(buildItemRow());
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(buildHeaderBoxes());
    buildWaitPanel(page);

    itemState_ = new StateBinder(
        dsPedidoItens,
        {ButPedido_, ButNovo_, ButDelete_, ButPrint_, DBNavigator1_, ButConcluir_, DBGrid1_},
        {Edit3_, ButCancelar_, ButSalvar_}, this);
    connect(dsPedidoItens, &DataSource::stateChanged, this, &TFPedido::dsPedidoItensDataChange);
    connect(dsPedidoItens, &DataSource::dataChanged, this, [this](int field) {
        if (field < 0) dsPedidoItensDataChange();
    });
    return page;
}

QWidget* TFPedido::buildOrderToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    ButPedido_ = toolButton("ButPedido", "Novo Pedido", "vendas", &TFPedido::ButPedidoClick);
    DBNavigator1_ = new DBNavigator(bar);
    DBNavigator1_->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1_->setVisibleButtons(DBNavigator::kMoveButtons);
    DBNavigator1_->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                             QStringLiteral("Próximo"), QStringLiteral("Último")});
    DBNavigator1_->setDataSource(dsPedidoItens);
    ButNovo_ = toolButton("ButNovo", "Novo Ittem", "novo", &TFPedido::ButNovoClick);
    ButDelete_ = toolButton("ButDelete", "Remover Item", "cancelar", &TFPedido::ButDeleteClick);
    ButDelete_->setIcon(standardIcon(QStyle::SP_TrashIcon, this));
    ButCancelar_ = toolButton("ButCancelar", "Cancelar", "cancelar", &TFPedido::ButCancelarClick);
    ButSalvar_ = toolButton("ButSalvar", "Salvar", "salvar", &TFPedido::ButSalvarClick);
    ToolButton1_ = toolButton("ToolButton1", "Visualizar", "consulta", &TFPedido::ToolButton1Click);
    ButPrint_ = toolButton("ButPrint", "Imprimir", "relatorio", &TFPedido::ButPrintClick);
    ButConcluir_ =
        toolButton("ButConcluir", "Concluir Pedido", "caixa-receb", &TFPedido::ButConcluirClick);
    QToolButton* exit = toolButton("ButSair", "Sair", "sair", &TFPedido::ButSairClick);

    row->addWidget(ButPedido_);
    row->addWidget(DBNavigator1_);
    for (QToolButton* b : {ButNovo_, ButDelete_, ButCancelar_, ButSalvar_}) row->addWidget(b);
    row->addSpacing(12);
    for (QToolButton* b : {ToolButton1_, ButPrint_, ButConcluir_}) row->addWidget(b);
    row->addSpacing(12);
    row->addWidget(exit);
    row->addStretch();

    FormBuilder form(this, dsPedido, registry_);
    DBEdit2_ = form.shownEdit("DBEdit2", "Cod", 80);
    DBEdit2_->setAlignment(Qt::AlignCenter);
    DBEdit2_->setStyleSheet(QStringLiteral("font-weight: bold; color: #8b0000;"));
    connect(DBEdit2_, &QLineEdit::textChanged, this, &TFPedido::DBEdit2Change);
    row->addWidget(form.label("Pedido"));
    row->addWidget(DBEdit2_);
    return bar;
}

QWidget* TFPedido::buildItemRow() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(this, dsPedidoItens, registry_);

    Edit3_ = new QLineEdit(box);
    Edit3_->setObjectName(QStringLiteral("Edit3"));
    Edit3_->setFixedWidth(90);
    DBLookupComboBox3_ = new DBLookupComboBox(box);
    DBLookupComboBox3_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3_->setListSource(dsQryProdutos);
    DBLookupComboBox3_->setKeyField(QStringLiteral("Reg"));
    DBLookupComboBox3_->setListField(QStringLiteral("Nome"));
    DBLookupComboBox3_->setDataSource(dsPedidoItens);
    DBLookupComboBox3_->setDataField(QStringLiteral("CdItem"));
    DBLookupComboBox3_->setDropDownRows(25);
    DBLookupComboBox3_->setMinimumWidth(320);
    connect(DBLookupComboBox3_, &DBLookupComboBox::picked, this, &TFPedido::DBLookupComboBox3Click);
    RxDBCalcEdit6_ = form.currencyEdit("RxDBCalcEdit6", "Qtd", 90);
    RxDBCalcEdit6_->setDecimals(15);
    DBEdit* price = form.edit("DBEdit3", "VrUnitario", 100);
    price->setReadOnly(true);
    DBEdit* subTotal = form.edit("DBEdit11", "VrTotal", 110);
    subTotal->setReadOnly(true);
    onExit(Edit3_, [this] { Edit3Exit(); });
    onExit(DBLookupComboBox3_, [this] { DBLookupComboBox3Exit(); });
    onExit(RxDBCalcEdit6_, [this] { RxDBCalcEdit6Exit(); });

    g->addWidget(form.label("Código"), 0, 0);
    g->addWidget(form.label("Produto"), 0, 1);
    g->addWidget(form.label("Qtd"), 0, 2);
    g->addWidget(form.label("Valor Unitario"), 0, 3);
    g->addWidget(form.label("Sub Total"), 0, 4);
    g->addWidget(Edit3_, 1, 0);
    g->addWidget(DBLookupComboBox3_, 1, 1);
    g->addWidget(RxDBCalcEdit6_, 1, 2);
    g->addWidget(price, 1, 3);
    g->addWidget(subTotal, 1, 4);
    g->setColumnStretch(1, 1);
    setTabOrder(Edit3_, DBLookupComboBox3_);
    setTabOrder(DBLookupComboBox3_, RxDBCalcEdit6_);
    return box;
}

QWidget* TFPedido::buildHeaderBoxes() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);

    FormBuilder form(this, dsPedido, registry_);
    DBEdit* contact = form.edit("DBEdit5", "Contato", 220);
    FormBuilder sums(this, DataSource1, registry_);
    DBEdit4_ = sums.shownEdit("DBEdit4", "Expr1000", 120);
    DBEdit4_->setAlignment(Qt::AlignRight);
    DBEdit4_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Panel1_ = makeCountPanel(box, 50, QStringLiteral("Itens do pedido"));
    Panel1_->setText(QStringLiteral("000"));
    LabelAbaixoMinimo_ = new QLabel(box);
    LabelAbaixoMinimo_->setObjectName(QStringLiteral("LabelAbaixoMinimo"));
    LabelAbaixoMinimo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelAbaixoMinimo_->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));
    LabelAbaixoMinimo_->setVisible(false);
    connect(DataSource1, &DataSource::stateChanged, this, &TFPedido::showMinimumNotice);
    connect(DataSource1, &DataSource::dataChanged, this, [this](int field) {
        if (field < 0) showMinimumNotice();
    });

    DBEdit1_ = form.shownEdit("DBEdit1", "CdCliente", 60);
    DBEdit1_->setFocusPolicy(Qt::StrongFocus);  // the focus goes here for a new order
    DBLookupComboBox* customer = form.lookup("DBLookupCliente1", "CdCliente", tab_.dsClientes, 260);
    customer->setDropDownRows(25);
    DBLookupComboBox* seller = form.lookup("DBLookupVendedor", "CdVendedor", dsVendedor, 150);
    DBLookupComboBox* situation =
        form.lookup("DBLookupComboBox6", "CdSituacao", dsPedidoSituacao, 110);
    situation->setReadOnly(true);
    situation->setFocusPolicy(Qt::NoFocus);
    DBDateEdit* date = form.dateEdit("DBDateEdit3", "Data", 110);

    CurrencyEdit* products = form.currencyEdit("RxDBCalcEdit1", "VrProdutos", 110);
    products->setReadOnly(true);
    products->setFocusPolicy(Qt::NoFocus);
    RxDBCalcEdit2_ = form.currencyEdit("RxDBCalcEdit2", "VrDesconto", 100);
    RxDBCalcEdit3_ = form.currencyEdit("RxDBCalcEdit3", "VrFrete", 100);
    onExit(RxDBCalcEdit2_, [this] { RxDBCalcEdit2Exit(); });
    onExit(RxDBCalcEdit3_, [this] { RxDBCalcEdit2Exit(); });
    CurrencyEdit* total = form.currencyEdit("RxDBCalcEdit4", "VrTotal", 110);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    DBLookupForPagto_ = form.lookup("DBLookupForPagto", "CdFormaPagto", dsFormaPagto, 150);
    DBDateEdit* due = form.dateEdit("DBDateEdit1", "DataVecto", 110);
    DBEdit* place = form.edit("DBEdit6", "LocalEntrega", 260);

    auto* navigator = new DBNavigator(box);
    navigator->setObjectName(QStringLiteral("DBNavigator3"));
    navigator->setVisibleButtons(DBNavigator::Post | DBNavigator::Cancel);
    navigator->setHints({QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    navigator->setDataSource(dsPedido);
    auto* quote = new QPushButton(QStringLiteral("Visualizar"), box);
    quote->setObjectName(QStringLiteral("Button7"));
    connect(quote, &QPushButton::clicked, this, &TFPedido::Button7Click);

    // Row 0: contact, the items' sum and counter.
    g->addWidget(form.label("Contato"), 0, 0);
    g->addWidget(contact, 0, 1, 1, 3);
    g->addWidget(LabelAbaixoMinimo_, 0, 4, 1, 2);
    g->addWidget(form.label("TOTAL"), 0, 6, Qt::AlignRight);
    g->addWidget(DBEdit4_, 0, 7);
    g->addWidget(Panel1_, 0, 8);
    // Rows 1-2: customer, seller, situation, date.
    g->addWidget(form.label("Cod.Cli"), 1, 0);
    g->addWidget(form.plus("Label2", "Cliente +", screen::TFClientes), 1, 1);
    g->addWidget(form.label("Vendedor"), 1, 3);
    g->addWidget(form.label("Situação"), 1, 5);
    g->addWidget(form.label("Data Pedido"), 1, 7);
    g->addWidget(DBEdit1_, 2, 0);
    g->addWidget(customer, 2, 1, 1, 2);
    g->addWidget(seller, 2, 3, 1, 2);
    g->addWidget(situation, 2, 5, 1, 2);
    g->addWidget(date, 2, 7, 1, 2);
    // Rows 3-4: the totals, payment and due date.
    g->addWidget(form.label("Valor Produtos"), 3, 0, 1, 2);
    g->addWidget(form.label("Valor Desconto"), 3, 2);
    g->addWidget(form.label("Valor Frete"), 3, 3);
    g->addWidget(form.label("Valor Toral"), 3, 4);
    g->addWidget(form.plus("Label10", "Forma Pagto +", screen::TFFormaPagto), 3, 5);
    g->addWidget(form.label("Vencimento"), 3, 7);
    g->addWidget(products, 4, 0, 1, 2);
    g->addWidget(RxDBCalcEdit2_, 4, 2);
    g->addWidget(RxDBCalcEdit3_, 4, 3);
    g->addWidget(total, 4, 4);
    g->addWidget(DBLookupForPagto_, 4, 5, 1, 2);
    g->addWidget(due, 4, 7, 1, 2);
    // Row 5: delivery, the header's save and cancel, the quote.
    g->addWidget(form.label("Local de Entrega"), 5, 0, 1, 2);
    g->addWidget(place, 6, 0, 1, 4);
    g->addWidget(navigator, 6, 5);
    g->addWidget(quote, 6, 7);
    g->setColumnStretch(1, 1);

    setTabOrder(DBEdit1_, customer);
    setTabOrder(customer, seller);
    setTabOrder(seller, date);
    setTabOrder(date, RxDBCalcEdit2_);
    setTabOrder(RxDBCalcEdit2_, RxDBCalcEdit3_);
    setTabOrder(RxDBCalcEdit3_, DBLookupForPagto_);
    setTabOrder(DBLookupForPagto_, due);
    setTabOrder(due, place);
    setTabOrder(place, contact);
    return box;
}

QWidget* TFPedido::buildWaitPanel(QWidget* over) {
    JvCaptionPanel1_ = new QFrame(over);
    JvCaptionPanel1_->setObjectName(QStringLiteral("JvCaptionPanel1"));
    JvCaptionPanel1_->setFrameShape(QFrame::Box);
    JvCaptionPanel1_->setStyleSheet(
        QStringLiteral("QFrame#JvCaptionPanel1 { background: white; "
                       "border: 2px solid #5b2c83; }"));
    auto* caption = new QLabel(QStringLiteral("Morven"), JvCaptionPanel1_);
    caption->setStyleSheet(
        QStringLiteral("background: #5b2c83; color: white; font-weight: bold; padding: 3px;"));
    auto* text = new QLabel(QStringLiteral("Aguarde ...  !!!"), JvCaptionPanel1_);
    text->setObjectName(QStringLiteral("LabelAguarde"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #5b2c83;"));
    auto* layout = new QVBoxLayout(JvCaptionPanel1_);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(caption);
    layout->addWidget(text, 1);
    JvCaptionPanel1_->resize(300, 110);
    JvCaptionPanel1_->setVisible(false);
    return JvCaptionPanel1_;
}

}  // namespace morven
