#include "order_entry_tab.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "checked_line_edit.h"
#include "count_panel.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "icon_cache.h"
#include "input_exits.h"
#include "item_stock_notice.h"
#include "lookup_completer.h"
#include "minimum_price.h"
#include "order_screen_parts.h"
#include "order_totals.h"
#include "query.h"
#include "sales_colors.h"
#include "screen_names.h"
#include "state_binder.h"
#include "tf_pedido.h"
#include "tool_button.h"

namespace morven {

OrderEntryTab::OrderEntryTab(TFPedido& screen) : QWidget(&screen), screen_(screen) {
    setObjectName(QStringLiteral("TabSheet1"));
    FormBuilder form(this, screen.dsPedido, screen.registry());
    DBGrid* orders = openOrdersGrid(form, "DBGrid7", screen.dsPedido);
    orders->setMaximumHeight(130);

    Gauge1_ = new QProgressBar(this);
    Gauge1_->setObjectName(QStringLiteral("Gauge1"));
    Gauge1_->setVisible(false);

    DBGrid1_ = orderItemsGrid(form, "DBGrid1", screen.dsPedidoItens, screen.minimumWarning());
    connect(DBGrid1_, &DBGrid::deletePressed, this, &OrderEntryTab::DBGrid1KeyDown);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orders);
    layout->addWidget(Gauge1_);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildItemRow());
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(buildHeaderBoxes());
    buildWaitPanel();

    itemState_ = new StateBinder(
        screen.dsPedidoItens,
        {ButPedido_, ButNovo_, ButDelete_, ButPrint_, DBNavigator1_, ButConcluir_, DBGrid1_},
        {Edit3_, ButCancelar_, ButSalvar_}, this);
    connect(screen.dsPedidoItens, &DataSource::stateChanged, this,
            &OrderEntryTab::dsPedidoItensDataChange);
    connect(screen.dsPedidoItens, &DataSource::dataChanged, this, [this](int field) {
        if (field < 0) dsPedidoItensDataChange();
    });
}

QWidget* OrderEntryTab::buildToolBar() {
    auto* bar = new QWidget(this);
    ToolRow row(bar);
    bar->setLayout(row.layout());
    row.layout()->setContentsMargins(0, 0, 0, 0);
    ButPedido_ = row.add("ButPedido", "Novo Pedido", ActionIcon::NewOrder, this,
                         &OrderEntryTab::ButPedidoClick);
    DBNavigator1_ = new DBNavigator(bar);
    DBNavigator1_->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1_->setVisibleButtons(DBNavigator::kMoveButtons);
    DBNavigator1_->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                             QStringLiteral("Próximo"), QStringLiteral("Último")});
    DBNavigator1_->setDataSource(screen_.dsPedidoItens);
    row.addWidget(DBNavigator1_);
    ButNovo_ =
        row.add("ButNovo", "Novo Ittem", ActionIcon::New, this, &OrderEntryTab::ButNovoClick);
    ButDelete_ = row.add("ButDelete", "Remover Item", ActionIcon::Delete, this,
                         &OrderEntryTab::ButDeleteClick);
    ButCancelar_ = row.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this,
                           &OrderEntryTab::ButCancelarClick);
    ButSalvar_ =
        row.add("ButSalvar", "Salvar", ActionIcon::Save, this, &OrderEntryTab::ButSalvarClick);
    row.addSpacing(12);
    row.add("ToolButton1", "Visualizar", ActionIcon::Preview, &screen_,
            &TFPedido::ToolButton1Click);
    ButPrint_ =
        row.add("ButPrint", "Imprimir", ActionIcon::Print, &screen_, &TFPedido::ButPrintClick);
    ButConcluir_ = row.add("ButConcluir", "Concluir Pedido", ActionIcon::Conclude, &screen_,
                           &TFPedido::ButConcluirClick);
    row.addSpacing(12);
    row.add("ButSair", "Sair", ActionIcon::Exit, &screen_, &TFPedido::ButSairClick);
    row.addStretch();

    FormBuilder form(bar, screen_.dsPedido, screen_.registry());
    DBEdit* number = form.shownEdit("DBEdit2", "Cod", 80);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(QStringLiteral("font-weight: bold; color: #8b0000;"));
    connect(number, &QLineEdit::textChanged, &screen_, &TFPedido::DBEdit2Change);
    row.addWidget(form.label("Pedido"));
    row.addWidget(number);
    return bar;
}

QWidget* OrderEntryTab::buildItemRow() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(box, screen_.dsPedidoItens, screen_.registry());

    Edit3_ = lineEdit(box, "Edit3", 90);
    // The product box lists the products by name, keyed by Reg.
    DBLookupComboBox3_ = new DBLookupComboBox(box);
    DBLookupComboBox3_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3_->setListSource(screen_.dsQryProdutos);
    DBLookupComboBox3_->setKeyField(kReg);
    DBLookupComboBox3_->setListField(QStringLiteral("Nome"));
    DBLookupComboBox3_->setDataSource(screen_.dsPedidoItens);
    DBLookupComboBox3_->setDataField(QStringLiteral("CdItem"));
    DBLookupComboBox3_->setDropDownRows(25);
    DBLookupComboBox3_->setMinimumWidth(320);
    connect(DBLookupComboBox3_, &DBLookupComboBox::picked, this,
            &OrderEntryTab::DBLookupComboBox3Click);
    RxDBCalcEdit6_ = form.currencyEdit("RxDBCalcEdit6", "Qtd", 90);
    RxDBCalcEdit6_->setDecimals(15);
    DBEdit* price = form.edit("DBEdit3", "VrUnitario", 100);
    price->setReadOnly(true);
    DBEdit* subTotal = form.edit("DBEdit11", "VrTotal", 110);
    subTotal->setReadOnly(true);
    onExit(Edit3_, [this] { Edit3Exit(); });
    onExit(DBLookupComboBox3_, [this] { DBLookupComboBox3Exit(); });
    onExit(RxDBCalcEdit6_, [this] { RxDBCalcEdit6Exit(); });

    const char* captions[] = {"Código", "Produto", "Qtd", "Valor Unitario", "Sub Total"};
    QWidget* boxes[] = {Edit3_, DBLookupComboBox3_, RxDBCalcEdit6_, price, subTotal};
    for (int column = 0; column < 5; ++column) {
        g->addWidget(form.label(captions[column]), 0, column);
        g->addWidget(boxes[column], 1, column);
    }
    auto* stock = new ItemStockNotice(screen_.dsPedidoItens, screen_.shared().TbProdutos, box);
    g->addWidget(stock, 1, 5);
    g->setColumnStretch(1, 1);
    setTabOrder(Edit3_, DBLookupComboBox3_);
    setTabOrder(DBLookupComboBox3_, RxDBCalcEdit6_);
    return box;
}

QWidget* OrderEntryTab::buildHeaderBoxes() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    FormBuilder form(box, screen_.dsPedido, screen_.registry());
    addSumsRow(g, form);
    addCustomerRows(g, form);
    addTotalsRows(g, form);
    addDeliveryRow(g, form);
    g->setColumnStretch(1, 1);

    const char* const order[] = {
        "DBEdit1",       "DBLookupCliente1", "DBLookupVendedor", "DBDateEdit3", "RxDBCalcEdit2",
        "RxDBCalcEdit3", "DBLookupForPagto", "DBDateEdit1",      "DBEdit6",     "DBEdit5"};
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(box->findChild<QWidget*>(QString::fromLatin1(order[k - 1])),
                    box->findChild<QWidget*>(QString::fromLatin1(order[k])));
    return box;
}

void OrderEntryTab::addSumsRow(QGridLayout* g, FormBuilder& form) {
    // Row 0: contact, the items' sum and counter.
    DBEdit* contact = form.edit("DBEdit5", "Contato", 220);
    FormBuilder sums(g->parentWidget(), screen_.DataSource1);
    DBEdit* total = sums.shownEdit("DBEdit4", "Expr1000", 120);
    total->setAlignment(Qt::AlignRight);
    total->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Panel1_ = makeCountPanel(g->parentWidget(), 50, QStringLiteral("Itens do pedido"));
    Panel1_->setText(QStringLiteral("000"));
    LabelAbaixoMinimo_ = new QLabel(g->parentWidget());
    LabelAbaixoMinimo_->setObjectName(QStringLiteral("LabelAbaixoMinimo"));
    LabelAbaixoMinimo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelAbaixoMinimo_->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(kWarningColor.name()));
    LabelAbaixoMinimo_->setVisible(false);
    connect(screen_.DataSource1, &DataSource::stateChanged, this,
            &OrderEntryTab::showMinimumNotice);
    connect(screen_.DataSource1, &DataSource::dataChanged, this, [this](int field) {
        if (field < 0) showMinimumNotice();
    });

    g->addWidget(form.label("Contato"), 0, 0);
    g->addWidget(contact, 0, 1, 1, 3);
    g->addWidget(LabelAbaixoMinimo_, 0, 4, 1, 2);
    g->addWidget(form.label("TOTAL"), 0, 6, Qt::AlignRight);
    g->addWidget(total, 0, 7);
    g->addWidget(Panel1_, 0, 8);
}

void OrderEntryTab::addCustomerRows(QGridLayout* g, FormBuilder& form) {
    // Rows 1-2: customer, seller, situation, date.
    DBEdit1_ = form.shownEdit("DBEdit1", "CdCliente", 60);
    DBEdit1_->setFocusPolicy(Qt::StrongFocus);  // the focus goes here for a new order
    DBLookupComboBox* customer =
        form.lookup("DBLookupCliente1", "CdCliente", screen_.shared().dsClientes, 260);
    customer->setDropDownRows(25);
    addTypedSearch(customer);
    DBLookupComboBox* seller =
        form.lookup("DBLookupVendedor", "CdVendedor", screen_.dsVendedor, 150);
    DBLookupComboBox* situation =
        form.lookup("DBLookupComboBox6", "CdSituacao", screen_.dsPedidoSituacao, 110);
    situation->setReadOnly(true);
    situation->setFocusPolicy(Qt::NoFocus);

    g->addWidget(form.label("Cod.Cli"), 1, 0);
    g->addWidget(form.plus("Label2", "Cliente +", screen::TFClientes), 1, 1);
    g->addWidget(form.label("Vendedor"), 1, 3);
    g->addWidget(form.label("Situação"), 1, 5);
    g->addWidget(form.label("Data Pedido"), 1, 7);
    g->addWidget(DBEdit1_, 2, 0);
    g->addWidget(customer, 2, 1, 1, 2);
    g->addWidget(seller, 2, 3, 1, 2);
    g->addWidget(situation, 2, 5, 1, 2);
    g->addWidget(form.dateEdit("DBDateEdit3", "Data", 110), 2, 7, 1, 2);
}

void OrderEntryTab::addTotalsRows(QGridLayout* g, FormBuilder& form) {
    // Rows 3-4: the totals, payment and due date.
    CurrencyEdit* products = form.currencyEdit("RxDBCalcEdit1", "VrProdutos", 110);
    CurrencyEdit* discount = form.currencyEdit("RxDBCalcEdit2", "VrDesconto", 100);
    CurrencyEdit* freight = form.currencyEdit("RxDBCalcEdit3", "VrFrete", 100);
    CurrencyEdit* total = form.currencyEdit("RxDBCalcEdit4", "VrTotal", 110);
    for (CurrencyEdit* computed : {products, total}) {
        computed->setReadOnly(true);
        computed->setFocusPolicy(Qt::NoFocus);
    }
    onExit(discount, [this] { RxDBCalcEdit2Exit(); });
    onExit(freight, [this] { RxDBCalcEdit2Exit(); });
    DBLookupForPagto_ = form.lookup("DBLookupForPagto", "CdFormaPagto", screen_.dsFormaPagto, 150);

    g->addWidget(form.label("Valor Produtos"), 3, 0, 1, 2);
    g->addWidget(form.label("Valor Desconto"), 3, 2);
    g->addWidget(form.label("Valor Frete"), 3, 3);
    g->addWidget(form.label("Valor Toral"), 3, 4);
    g->addWidget(form.plus("Label10", "Forma Pagto +", screen::TFFormaPagto), 3, 5);
    g->addWidget(form.label("Vencimento"), 3, 7);
    g->addWidget(products, 4, 0, 1, 2);
    g->addWidget(discount, 4, 2);
    g->addWidget(freight, 4, 3);
    g->addWidget(total, 4, 4);
    g->addWidget(DBLookupForPagto_, 4, 5, 1, 2);
    g->addWidget(form.dateEdit("DBDateEdit1", "DataVecto", 110), 4, 7, 1, 2);
}

void OrderEntryTab::addDeliveryRow(QGridLayout* g, FormBuilder& form) {
    // Rows 5-6: delivery, the header's save and cancel, the quote.
    DBEdit* place = form.edit("DBEdit6", "LocalEntrega", 260);
    auto* navigator = new DBNavigator(g->parentWidget());
    navigator->setObjectName(QStringLiteral("DBNavigator3"));
    navigator->setVisibleButtons(DBNavigator::Post | DBNavigator::Cancel);
    navigator->setHints({QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    navigator->setDataSource(screen_.dsPedido);
    QPushButton* quote = pushButton(g->parentWidget(), "Button7", "Visualizar");
    connect(quote, &QPushButton::clicked, &screen_, &TFPedido::Button7Click);

    g->addWidget(form.label("Local de Entrega"), 5, 0, 1, 2);
    g->addWidget(place, 6, 0, 1, 4);
    g->addWidget(navigator, 6, 5);
    g->addWidget(quote, 6, 7);
}

void OrderEntryTab::buildWaitPanel() {
    JvCaptionPanel1_ = new QFrame(this);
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
}

void OrderEntryTab::focusHeader() {
    DBEdit1_->setFocus();
}

void OrderEntryTab::showItemCount() {
    Query* items = screen_.TbPedidoItens;
    Panel1_->setText(QStringLiteral("%1").arg(items->isActive() ? items->recordCount() : 0, 3, 10,
                                              QLatin1Char('0')));
}

void OrderEntryTab::showMinimumNotice() {
    Query* sums = screen_.QrySumPedido;
    Money shortfall;
    if (screen_.minimumWarning() && sums->isActive() && !sums->isEmpty())
        shortfall = belowMinimum(sums->field(QStringLiteral("Expr1000")).value().toMoney(),
                                 sums->field(QStringLiteral("Expr1001")).value().toMoney());
    LabelAbaixoMinimo_->setVisible(shortfall > Money());
    LabelAbaixoMinimo_->setText(QStringLiteral("Abaixo do mínimo: ") + moneyText(shortfall));
}

void OrderEntryTab::startProgress(int items) {
    Gauge1_->setValue(0);
    Gauge1_->setMaximum(items);
    Gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #2e9e3e; }"));
}

void OrderEntryTab::showProgress(bool stockPass, int ordinal) {
    if (stockPass && ordinal == 1)
        Gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #00c8c8; }"));
    Gauge1_->setValue(ordinal);
    // Only the bar is painted: no input or other screen's work may run
    // inside the conclusion's transaction.
    Gauge1_->repaint();
}

void OrderEntryTab::showWaiting(bool on) {
    Gauge1_->setVisible(on);
    if (on) {
        JvCaptionPanel1_->move((width() - JvCaptionPanel1_->width()) / 2,
                               (height() - JvCaptionPanel1_->height()) / 2);
        JvCaptionPanel1_->raise();
    }
    JvCaptionPanel1_->setVisible(on);
}

// ---- the handlers ------------------------------------------------------------

void OrderEntryTab::dsPedidoItensDataChange() {
    itemState_->update();
}

void OrderEntryTab::TabSheet1Hide() {
    if (screen_.TbPedidoItens->isEditing()) screen_.TbPedidoItens->cancel();
}

void OrderEntryTab::ButPedidoClick() {
    Query* orders = screen_.TbPedido;
    // A new order not yet stored is the one the user is on.
    if (orders->state() == Dataset::State::Insert) return;
    try {
        orders->last();
        // The last open order without items is used instead of a second one.
        if (!orders->isEmpty() && !orders->field(kCod).isNull() &&
            screen_.TbPedidoItens->recordCount() == 0)
            return;
        screen_.startNewOrder();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void OrderEntryTab::ButNovoClick() {
    Query* items = screen_.TbPedidoItens;
    if (items->isEditing()) return;
    try {
        if (screen_.TbPedido->isEmpty()) screen_.startNewOrder();
        if (!screen_.storeHeader()) return;
        DBEdit1_->setFocus();
        items->append();
        Edit3_->clear();
        Edit3_->setFocus();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void OrderEntryTab::Edit3Exit() {
    const QString code = Edit3_->text().trimmed();
    if (code.isEmpty() || !screen_.TbPedidoItens->isEditing()) return;
    bool number = false;
    const qint64 cod = code.toLongLong(&number);
    if (!number || !screen_.QryProdutos->locate(kCod, Value::integer(cod))) {
        Dialogs::instance().message(&screen_, QStringLiteral("Produto não Localizado!"));
        return;
    }
    try {
        const Value reg = screen_.QryProdutos->field(kReg).value();
        screen_.TbPedidoItens->field(QStringLiteral("CdItem")).setValue(reg);
        DBLookupComboBox3Click();
        screen_.rejectDuplicate(reg);
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void OrderEntryTab::DBLookupComboBox3Click() {
    // The product picked is the current product: its price on the item.
    Query* items = screen_.TbPedidoItens;
    if (!items->isEditing()) return;
    try {
        const Value reg = items->field(QStringLiteral("CdItem")).value();
        if (reg.isNull() || !screen_.positionProduct(reg)) return;
        const Money price = screen_.QryProdutos->field(QStringLiteral("VrVenda")).asMoney();
        items->field(QStringLiteral("VrUnitario")).setAsMoney(price.asShown());
        const double qtd = items->field(QStringLiteral("Qtd")).asFloat();
        items->field(QStringLiteral("VrTotal")).setAsMoney(itemAmount(price, qtd));
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void OrderEntryTab::DBLookupComboBox3Exit() {
    if (!screen_.TbPedidoItens->isEditing()) return;
    screen_.rejectDuplicate(DBLookupComboBox3_->keyValue());
}

void OrderEntryTab::RxDBCalcEdit6Exit() {
    if (screen_.TbPedidoItens->isEditing()) ButSalvarClick();
}

void OrderEntryTab::ButSalvarClick() {
    if (!screen_.TbPedidoItens->isEditing()) return;
    if (!checkFocusedInput()) return;
    if (screen_.TbPedidoItens->field(QStringLiteral("Qtd")).asFloat() == 0) {
        Dialogs::instance().information(&screen_, QStringLiteral("Digite a Quantidade!"));
        RxDBCalcEdit6_->setFocus();
        return;
    }
    screen_.storeEnteredItem();
}

void OrderEntryTab::ButCancelarClick() {
    if (screen_.TbPedidoItens->isEditing()) screen_.TbPedidoItens->cancel();
}

void OrderEntryTab::ButDeleteClick() {
    Query* items = screen_.TbPedidoItens;
    if (items->isEditing() || !items->isActive() || items->isEmpty()) return;
    if (!Dialogs::instance().confirm(
            &screen_, QStringLiteral("Tem Certeza Que Deseja Excluir Este Registro?")))
        return;
    try {
        items->remove();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
        screen_.showStoredIfClosed();
    }
}

void OrderEntryTab::DBGrid1KeyDown() {
    ButDeleteClick();
}

void OrderEntryTab::RxDBCalcEdit2Exit() {
    ButtonSumClick();
}

void OrderEntryTab::ButtonSumClick() {
    Query* orders = screen_.TbPedido;
    if (orders->isEmpty()) return;
    try {
        if (!orders->isEditing()) orders->edit();
        orders->post();  // the totals are recomputed before every store
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
        screen_.showStoredIfClosed();
    }
}

}  // namespace morven
