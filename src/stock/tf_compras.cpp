#include "tf_compras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "command_runner.h"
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
#include "prices.h"
#include "product_grid_style.h"
#include "product_search.h"
#include "purchase_conclusion.h"
#include "purchase_report.h"
#include "query.h"
#include "report.h"
#include "report_error.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "state_binder.h"
#include "supplier_list.h"
#include "table.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kMoney = QStringLiteral(",0.00");

}  // namespace

TFCompras::TFCompras(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FCompras"));
    setWindowTitle(QStringLiteral("Compras - Fornecedores"));

    // FormCreate: the configuration record (kept as stored by the data
    // module), the suppliers' contact data, then the screen's own datasets.
    tab.TbConfig->open();
    tab.TbCedente->open();
    defineDatasets();
    QryCedente->open();
    QryProdutos->open();
    TbCompras->open();
    TbComprasItens->open();

    auto* layout = new QVBoxLayout(this);
    buildToolBar();
    layout->addWidget(toolBar_);
    layout->addWidget(buildHeader());
    layout->addWidget(buildItems(), 1);
    layout->addWidget(buildFooter());

    // The tool bar follows the header, its item buttons the items.
    new StateBinder(dsCompras, {toolBar_}, {}, this);
    new StateBinder(dsComprasItens,
                    {ButPedido_, ButNovo_, ButDelete_, ButConcluir_, itemNavigator_, itemGrid_},
                    {ButCancelar_, ButSalvar_}, this);
    connect(dsCompras, &DataSource::stateChanged, this, &TFCompras::dsComprasDataChange);
    connect(dsCompras, &DataSource::rowsChanged, this, &TFCompras::dsComprasDataChange);
    connect(dsCompras, &DataSource::dataChanged, this, [this](int field) {
        if (field < 0) updateTotal();
    });
    refreshOn(
        tab.notices(),
        {// The open purchases (one concluded elsewhere leaves them), their
         // items, total and counter, and the suppliers' names and phones.
         {{TbCompras, TbComprasItens, QrySum},
          {QStringLiteral("Compras"), QStringLiteral("ComprasItens"), QStringLiteral("Cedente")},
          [this] { updateTotal(); }},
         // The products to pick, whose codes and names the items show. An
         // item being typed does not hold it back.
         {{QryProdutos}, {QStringLiteral("Produtos")}},
         {{QryCedente}, {QStringLiteral("Cedente")}}});
    dsComprasDataChange();
    updateTotal();
}

void TFCompras::defineDatasets() {
    Connection* c = &tab_.connection();
    QryCedente = supplierList(c, "QryCedente", this);
    QryProdutos = new Query(c, product_search::lines(), this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->setReadOnly(true);

    TbCompras = new Table(c, QStringLiteral("Compras"), this);
    TbCompras->setObjectName(QStringLiteral("TbCompras"));
    TbCompras->setFilter(QStringLiteral("Estok = False"));
    TbCompras->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdCedente"),
                              QryCedente, kCod, kNome, 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Contato"), QStringLiteral("CdCedente"),
                              tab_.TbCedente, kCod, QStringLiteral("Contato"), 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Fone"), QStringLiteral("CdCedente"),
                              tab_.TbCedente, kCod, QStringLiteral("Fone"), 30);
    TbCompras->setDisplayFormat(QStringLiteral("Valor"), kMoney);
    TbCompras->setDisplayFormat(kCod, QStringLiteral("00000"));
    TbCompras->afterInsert = [](Dataset& d) {
        d.field(QStringLiteral("Estok")).setAsBoolean(false);
    };

    TbComprasItens = new Table(c, QStringLiteral("ComprasItens"), this);
    TbComprasItens->setObjectName(QStringLiteral("TbComprasItens"));
    TbComprasItens->setMaster(TbCompras, kCod, QStringLiteral("CdCompra"));
    TbComprasItens->setMasterRowsOnly(true);  // ten years of items: the current purchase's
    TbComprasItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                   QryProdutos, QStringLiteral("Reg"), kCod);
    TbComprasItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                   QryProdutos, QStringLiteral("Reg"), kNome, 50);
    for (const char* f : {"Qtd", "VrUnit", "VrTotal", "VrVenda", "VrMin"})
        TbComprasItens->setDisplayFormat(QString::fromLatin1(f), kMoney);

    QrySum = new Query(c,
                       {QStringLiteral("Select Sum(VrTotal)"), QStringLiteral("From ComprasItens"),
                        QStringLiteral("Where CdCompra=:Cod")},
                       this);
    QrySum->setObjectName(QStringLiteral("QrySum"));

    dsCompras = new DataSource(TbCompras, this);
    dsComprasItens = new DataSource(TbComprasItens, this);
    dsProdutos = new DataSource(QryProdutos, this);
    dsCedente = new DataSource(QryCedente, this);
}

void TFCompras::buildToolBar() {
    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    ToolRow bar(toolBar_);
    ButPedido_ = bar.add("ButPedido", "Nova Compra", ActionIcon::NewPurchase, this,
                         &TFCompras::ButPedidoClick);
    bar.add("ToolButton2", "Compras - Consultas", ActionIcon::Queries, this,
            &TFCompras::ToolButton2Click);
    bar.addSpacing(12);
    ButNovo_ = bar.add("ButNovo", "Novo Ittem", ActionIcon::New, this, &TFCompras::ButNovoClick);
    ButDelete_ =
        bar.add("ButDelete", "Remover Item", ActionIcon::Delete, this, &TFCompras::ButDeleteClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFCompras::ButCancelarClick);
    ButSalvar_ = bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFCompras::ButSalvarClick);
    bar.addSpacing(12);
    ButConcluir_ = bar.add("ButConcluir", "Lançar no Estoque", ActionIcon::Conclude, this,
                           &TFCompras::ButConcluirClick);
    bar.add("ToolButton3", "Contas a Pagar", ActionIcon::Payables, this,
            &TFCompras::ToolButton3Click);
    bar.add("ToolButton4", "Imprimir", ActionIcon::Print, this, &TFCompras::ToolButton4Click);
    bar.addSpacing(12);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFCompras::closeScreen);
    bar.addStretch();
    bar.layout()->setContentsMargins(0, 0, 0, 0);
    toolBar_->setLayout(bar.layout());
}

QGroupBox* TFCompras::buildHeader() {
    auto* box = new QGroupBox(QStringLiteral(" Fornecedor "), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    FormBuilder form(this, dsCompras, registry_);
    DBEdit* cod = form.shownEdit("DBEdit1", "Cod", 70);
    cod->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    doc_ = form.edit("DBEdit3", "Doc", 110);
    DBLookupComboBox* supplier = form.lookup("DBLookupFornecedor", "CdCedente", dsCedente, 300);
    DBDateEdit* date = form.dateEdit("DBDateEdit1", "Data", 110);
    CurrencyEdit* value = form.currencyEdit("RxDBCalcEdit1", "Valor", 110);
    onExit(value, [this] { RxDBCalcEdit1Exit(); });
    auto* navigator = new DBNavigator(box);
    navigator->setObjectName(QStringLiteral("DBNavigator2"));
    navigator->setVisibleButtons(DBNavigator::Buttons(DBNavigator::Post | DBNavigator::Cancel));
    navigator->setDataSource(dsCompras);

    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Cod"), 0, 0);
    g->addWidget(form.label("Doc"), 0, 1);
    g->addWidget(form.plus("Label1", "Fornecedor +", screen::TFPagtoCedente), 0, 2);
    g->addWidget(form.label("Data"), 0, 3);
    g->addWidget(form.label("Valor"), 0, 4);
    g->addWidget(cod, 1, 0);
    g->addWidget(doc_, 1, 1);
    g->addWidget(supplier, 1, 2);
    g->addWidget(date, 1, 3);
    g->addWidget(value, 1, 4);
    g->addWidget(navigator, 1, 5);
    g->setColumnStretch(6, 1);
    setTabOrder(doc_, supplier);
    setTabOrder(supplier, date);
    setTabOrder(date, value);
    return box;
}

QGroupBox* TFCompras::buildItems() {
    items_ = new QGroupBox(QStringLiteral(" Produtos "), this);
    items_->setObjectName(QStringLiteral("GroupBox2"));
    FormBuilder form(this, dsComprasItens, registry_);
    QGridLayout* boxes = buildItemBoxes(form);
    // Made after the boxes, the grid follows the last of them in the Tab order.
    itemGrid_ = purchaseItemsGrid(form, "DBGrid1", dsComprasItens, 240, 70);
    itemGrid_->setMinimumHeight(180);
    itemNavigator_ = new DBNavigator(items_);
    itemNavigator_->setObjectName(QStringLiteral("DBNavigator1"));
    itemNavigator_->setVisibleButtons(DBNavigator::kMoveButtons);
    itemNavigator_->setDataSource(dsComprasItens);
    auto* v = new QVBoxLayout(items_);
    v->addLayout(boxes);
    v->addWidget(itemGrid_, 1);
    v->addWidget(itemNavigator_, 0, Qt::AlignLeft);
    return items_;
}

QGridLayout* TFCompras::buildItemBoxes(FormBuilder& form) {
    code_ = new QLineEdit(items_);
    code_->setObjectName(QStringLiteral("Edit1"));
    code_->setFixedWidth(80);
    onExit(code_, [this] { Edit1Exit(); });
    DBLookupComboBox* product = form.lookup("DBLookupProdutos", "CdItem", dsProdutos, 280);
    product->setKeyField(QStringLiteral("Reg"));
    product->setDropDownRows(25);
    CurrencyEdit* qty = form.currencyEdit("RxDBCalcEdit2", "Qtd", 80);
    qty->setDecimals(15);
    CurrencyEdit* unit = form.currencyEdit("RxDBCalcEdit3", "VrUnit", 90);
    onExit(unit, [this] { RxDBCalcEdit3Exit(); });
    CurrencyEdit* total = form.currencyEdit("RxDBCalcEdit5", "VrTotal", 90);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    CurrencyEdit* sale = form.currencyEdit("RxDBCalcEdit6", "VrVenda", 90);
    CurrencyEdit* minimum = form.currencyEdit("RxDBCalcEdit4", "VrMin", 90);
    onExit(minimum, [this] { RxDBCalcEdit4Exit(); });
    auto* productLabel = form.plus("Label9", "Produto +", screen::TFProdutos);
    // A product is picked afresh once the register is back: drop the item
    // being entered first.
    onPress(productLabel, [this] {
        if (TbComprasItens->isEditing()) TbComprasItens->cancel();
    });

    auto* g = new QGridLayout;
    const char* captions[] = {
        "Cod", "", "Qtd", "Valor Unitário", "Valor Total", "Valor Venda", "Valor Min Venda"};
    QWidget* boxes[] = {code_, product, qty, unit, total, sale, minimum};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(i == 1 ? static_cast<QWidget*>(productLabel) : form.label(captions[i]), 0, i);
        g->addWidget(boxes[i], 1, i);
    }
    g->setColumnStretch(1, 1);
    setTabOrder(code_, product);
    setTabOrder(product, qty);
    setTabOrder(qty, unit);
    setTabOrder(unit, sale);
    setTabOrder(sale, minimum);
    return g;
}

QWidget* TFCompras::buildFooter() {
    auto* foot = new QWidget(this);
    auto* h = new QHBoxLayout(foot);
    h->setContentsMargins(0, 0, 0, 0);
    FormBuilder config(this, tab_.dsConfig);
    DBEdit* saleIndex = config.edit("DBEdit4", "IndeceVrVenda", 70);
    DBEdit* minIndex = config.edit("DBEdit5", "IndeceVrMinimo", 70);
    onExit(saleIndex, [this] { DBEdit4Exit(); });
    onExit(minIndex, [this] { DBEdit4Exit(); });
    h->addWidget(config.label("Indice Vr Venda"));
    h->addWidget(saleIndex);
    h->addWidget(config.label("Indice Vr Min"));
    h->addWidget(minIndex);
    h->addStretch();
    counter_ = makeCountPanel(foot, 50, QStringLiteral("Itens da compra"));
    h->addWidget(new QLabel(QStringLiteral("Itens:"), foot));
    h->addWidget(counter_);
    total_ = new QLineEdit(foot);
    total_->setObjectName(QStringLiteral("EditTotal"));
    total_->setReadOnly(true);
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setAlignment(Qt::AlignRight);
    total_->setFixedWidth(120);
    total_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    h->addWidget(new QLabel(QStringLiteral("TOTAL"), foot));
    h->addWidget(total_);

    DBGrid* grid = config.listGrid("DBGrid2", dsCompras,
                                   {{"Cod", "Cod", 60, Qt::AlignCenter},
                                    {"Doc", "Doc", 100},
                                    {"For_necedor", "Fornecedor", 260},
                                    {"Data", "Data", 90},
                                    {"Valor", "Valor", 100, Qt::AlignRight}});
    grid->setToolTip(QStringLiteral("Lista de Pedidos"));
    // Four lines of open purchases: the items above keep the room.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         4 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());

    auto* all = new QWidget(this);
    auto* v = new QVBoxLayout(all);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(foot);
    v->addWidget(grid);
    return all;
}

void TFCompras::dsComprasDataChange() {
    items_->setEnabled(TbCompras->isActive() && !TbCompras->isEmpty());
}

void TFCompras::ButPedidoClick() {
    try {
        doc_->setFocus();
        TbCompras->append();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFCompras::RxDBCalcEdit1Exit() {
    if (!TbCompras->isEditing()) return;
    try {
        TbCompras->post();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFCompras::ButNovoClick() {
    if (TbCompras->isEmpty()) {
        ButPedidoClick();
        return;
    }
    try {
        code_->clear();
        code_->setFocus();
        TbComprasItens->append();
        code_->setFocus();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFCompras::Edit1Exit() {
    const QString text = code_->text().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const qint64 code = text.toLongLong(&ok);
    if (!ok || !QryProdutos->locate(kCod, Value::integer(code))) {
        Dialogs::instance().message(this, QStringLiteral("Produto não Localizado!"));
        return;
    }
    try {
        if (!TbComprasItens->isEditing()) {
            if (TbComprasItens->isEmpty()) return;
            TbComprasItens->edit();
        }
        TbComprasItens->field(QStringLiteral("CdItem"))
            .setValue(QryProdutos->field(QStringLiteral("Reg")).value());
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

Money TFCompras::indexOf(const char* field) const {
    // Without a configuration record both proposals are the cost itself.
    Dataset* config = tab_.TbConfig;
    if (!config->isActive() || config->isEmpty()) return Money();
    return config->field(QString::fromLatin1(field)).asMoney();
}

void TFCompras::RxDBCalcEdit3Exit() {
    if (!TbComprasItens->isEditing()) return;
    try {
        const Money cost = TbComprasItens->field(QStringLiteral("VrUnit")).asMoney();
        const double qty = TbComprasItens->field(QStringLiteral("Qtd")).asFloat();
        TbComprasItens->field(QStringLiteral("VrTotal")).setAsMoney(cost.times(qty));
        TbComprasItens->field(QStringLiteral("VrVenda"))
            .setAsMoney(priceFromCost(cost, indexOf("IndeceVrVenda")));
        TbComprasItens->field(QStringLiteral("VrMin"))
            .setAsMoney(priceFromCost(cost, indexOf("IndeceVrMinimo")));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFCompras::RxDBCalcEdit4Exit() {
    if (TbComprasItens->isEditing()) ButSalvarClick();
}

void TFCompras::ButSalvarClick() {
    if (!TbComprasItens->isEditing()) return;
    try {
        const Money cost = TbComprasItens->field(QStringLiteral("VrUnit")).asMoney();
        const double qty = TbComprasItens->field(QStringLiteral("Qtd")).asFloat();
        TbComprasItens->field(QStringLiteral("VrTotal")).setAsMoney(cost.times(qty));
        TbComprasItens->post();
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    code_->clear();
    updateTotal();
}

void TFCompras::ButCancelarClick() {
    TbComprasItens->cancel();
    if (TbComprasItens->isActive()) TbComprasItens->first();
}

void TFCompras::ButDeleteClick() {
    if (!TbComprasItens->isActive() || TbComprasItens->isEmpty()) return;
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que Deseja Excluir Este Registro?")))
        return;
    try {
        TbComprasItens->remove();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
    updateTotal();  // the total and the counter follow the removal at once
}

void TFCompras::ButConcluirClick() {
    if (!TbCompras->isActive() || TbCompras->isEmpty() || TbComprasItens->isEmpty()) {
        Dialogs::instance().information(this, PurchaseConclusion::noItemsText());
        return;
    }
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que Deseja Concluir e Lançar os Itens no Estoque?")))
        return;
    PurchaseConclusion conclusion(tab_.connection(), TbCompras->field(kCod).value().toInteger());
    conclusion.touching(*TbCompras).touching(*TbComprasItens);
    if (!runCommand(this, conclusion).done()) return;
    Dialogs::instance().information(this, QStringLiteral("Lançamentos realizados com sucesso!"));
}

void TFCompras::DBEdit4Exit() {
    if (!tab_.TbConfig->isEditing()) return;
    try {
        tab_.TbConfig->post();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFCompras::ToolButton3Click() {
    if (registry_ && registry_->isRegistered(screen::TFPagtoParcelas))
        registry_->open(screen::TFPagtoParcelas);
}

void TFCompras::ToolButton2Click() {
    if (registry_) registry_->open(screen::TFComprasCons);
}

void TFCompras::ToolButton4Click() {
    try {
        std::unique_ptr<Report> report = purchaseReport(TbComprasItens, TbCompras, tab_.TbMorven);
        Dialogs::instance().preview(this, *report);
    } catch (const ReportError& e) {
        showError(e.what());
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

bool TFCompras::previewKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        if (toolBar_->isEnabled() && ButNovo_->isEnabled()) ButNovoClick();
        return true;
    }
    return false;
}

void TFCompras::updateTotal() {
    try {
        const Value cod = TbCompras->isActive() && !TbCompras->isEmpty()
                              ? TbCompras->field(kCod).value()
                              : Value();
        QrySum->close();
        QrySum->setParam(kCod, cod.isNull() ? Value::integer(0) : cod);
        QrySum->open();
        const Field sum = QrySum->field(0);
        total_->setText((sum.isNull() ? Money() : sum.asMoney()).toDisplayString());
    } catch (const DataError&) {
        total_->clear();
    }
    showCount(counter_, *TbComprasItens);
}

void TFCompras::showError(const QString& text) {
    Dialogs::instance().error(this, text);
}

void TFCompras::FormClose() {
    QryCedente->close();
    QryProdutos->close();
    TbComprasItens->close();
    TbCompras->close();
    QrySum->close();
}

}  // namespace morven
