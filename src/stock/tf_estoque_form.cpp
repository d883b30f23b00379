// The controls of the stock screen and their places on the screen.

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "count_panel.h"
#include "currency_edit.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "db_text.h"
#include "form_builder.h"
#include "input_exits.h"
#include "product_grid_style.h"
#include "query.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "stock_grid_delegate.h"
#include "tf_estoque.h"
#include "tool_button.h"

namespace morven {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

void TFEstoque::buildControls() {
    // Made in this order, the tool bar, the list and its foot come before the
    // boxes in the Tab order.
    QHBoxLayout* bar = buildToolBar();
    FormBuilder form(this, dsProdutos, registry_);
    DBText* caption = form.text("DBText1", "Nome");
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b5c;"));
    DBGrid* list = buildList(form);
    QHBoxLayout* foot = buildFoot();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(caption);
    layout->addWidget(buildProductBoxes());
    layout->addWidget(buildSearches());
    layout->addWidget(list, 1);
    layout->addLayout(foot);
}

QHBoxLayout* TFEstoque::buildToolBar() {
    ToolRow bar(this);
    ButNovo_ = bar.add("ButNovo", "Novo", ActionIcon::New, this, &TFEstoque::ButNovoClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFEstoque::ButCancelarClick);
    ButSalvar_ = bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFEstoque::ButSalvarClick);
    bar.addSpacing(12);
    bar.add("ToolButton1", "Lista de preços", ActionIcon::Print, this,
            &TFEstoque::ToolButton1Click);
    bar.addSpacing(12);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFEstoque::closeScreen);
    bar.addStretch();
    return bar.layout();
}

DBGrid* TFEstoque::buildList(FormBuilder& form) {
    grid_ = form.listGrid("DBGrid1", dsProdutos,
                          {{"Cod", "Cod", 60, Qt::AlignRight},
                           {"Nome", "Nome", 250},
                           {"For_necedor", "Fornecedor", 130},
                           {"DataUltCp", "Data Ult Compra", 110},
                           {"Unid", "Unid", 40},
                           {"QtdEstoque", "QtdEstoque", 80, Qt::AlignRight},
                           {"VrVenda", "Valor Venda", 85, Qt::AlignRight},
                           {"VrTotal", "ValorTotal", 90, Qt::AlignRight},
                           {"QtdEstoqMin", "Est.Minimo", 70, Qt::AlignRight, QColor(128, 0, 0)}},
                          QSize(900, 260));
    styleStockColumn(*grid_, "QtdEstoque");
    stylePriceColumn(*grid_, "VrVenda");
    grid_->setItemDelegate(new StockGridDelegate(QryProdutos, grid_));
    onEnter(grid_, [this] { DBGrid1Enter(); });
    whileBrowsing_ << grid_;
    return grid_;
}

QHBoxLayout* TFEstoque::buildFoot() {
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(dsProdutos);
    counter_ = makeCountPanel(this, 70);
    stockValue_ = new QLineEdit(this);
    stockValue_->setObjectName(QStringLiteral("EditSomaEstoque"));
    stockValue_->setReadOnly(true);
    stockValue_->setFocusPolicy(Qt::NoFocus);
    stockValue_->setAlignment(Qt::AlignRight);
    stockValue_->setFixedWidth(150);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator);
    foot->addWidget(new QLabel(QStringLiteral("Produtos:"), this));
    foot->addWidget(counter_);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Soma Total do Estoque"), this));
    foot->addWidget(stockValue_);
    whileBrowsing_ << navigator;
    return foot;
}

QWidget* TFEstoque::buildProductBoxes() {
    auto* box = new QGroupBox(this);
    FormBuilder form(this, dsProdutos, registry_);
    DBEdit* reg = form.shownEdit("DBEdit1", "Reg", 70);
    reg->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    code_ = form.edit("DBEdit2", "Cod", 80);
    DBEdit* name = form.edit("DBEdit3", "Nome");
    name->setMinimumWidth(300);
    DBEdit* unit = form.edit("DBEdit4", "Unid", 60);
    DBLookupComboBox* type = form.lookup("DBLookupComboBox1", "CdTipo", tab_.dsProdutoTipo, 180);
    DBLookupComboBox* maker =
        form.lookup("DBLookupComboBox2", "CdFabricante", tab_.dsProdutosFabric, 180);
    DBCheckBox* active = form.checkBox("DBCheckBox1", "Ativo", "Ativo");
    CurrencyEdit* qty = form.currencyEdit("RxDBCalcEdit1", "QtdEstoque", 100);
    CurrencyEdit* price = form.currencyEdit("RxDBCalcEdit2", "VrVenda", 100);
    CurrencyEdit* total = form.currencyEdit("RxDBCalcEdit3", "VrTotal", 100);
    CurrencyEdit* lastQty = form.currencyEdit("RxDBCalcEdit4", "QtdUltCp", 100);
    CurrencyEdit* lastCost = form.currencyEdit("RxDBCalcEdit5", "VrUltCp", 100);
    DBDateEdit* lastDate = form.dateEdit("DBDateEdit1", "DataUltCp", 100);
    DBLookupComboBox* supplier = form.lookup("DBLookupComboBox3", "CdFornecedor", dsFornec, 300);
    CurrencyEdit* minimum = form.currencyEdit("RxDBCalcEdit6", "QtdEstoqMin", 100);
    minimum->setMinValue(0);
    DBCheckBox* checked = form.checkBox("DBCheckBox2", "AtuEstok", "Atu Estoque");
    connect(checked, &QCheckBox::clicked, this, &TFEstoque::DBCheckBox2Click);
    DBDateEdit* checkDate = form.dateEdit("DBDateEdit2", "DataAtuEstok", 100);
    CurrencyEdit* minimumPrice = form.currencyEdit("RxDBCalcEdit7", "VrMinimo", 100);
    minimumPrice->setStyleSheet(QStringLiteral("background: rgb(254, 224, 227);"));

    auto* g = new QGridLayout(box);
    int row = 0;
    auto pair = [&](int r, int c, QWidget* label, QWidget* w, int span = 1) {
        g->addWidget(label, r, c, Qt::AlignRight);
        g->addWidget(w, r, c + 1, 1, span, Qt::AlignLeft);
    };
    pair(row, 0, form.label("Reg"), reg);
    pair(row, 2, form.label("Cod"), code_);
    pair(row, 4, form.label("Nome"), name, 3);
    pair(++row, 0, form.label("Unid"), unit);
    pair(row, 2, form.plus("Label3", "Tipo +", screen::TFEstoqueTipo), type);
    pair(row, 4, form.plus("Label17", "Fabricante +", screen::TFFabricante), maker);
    g->addWidget(active, row, 6);
    pair(++row, 0, form.label("Quantidade Estoque"), qty);
    pair(row, 2, form.label("Valor Venda"), price);
    pair(row, 4, form.label("ValorTotal"), total);
    g->addWidget(checked, row, 6);
    pair(++row, 0, form.label("Qtd Ultima Compra"), lastQty);
    pair(row, 2, form.label("Valor Ultima Compra"), lastCost);
    pair(row, 4, form.label("Data Ult. Compra"), lastDate);
    g->addWidget(checkDate, row, 6);
    pair(++row, 0, form.plus("Label13", "Fornecedor +", screen::TFPagtoCedente), supplier, 3);
    pair(row, 4, form.label("Qtd Estoque Minímo"), minimum);
    g->addWidget(form.label("Valor Minimo de Venda"), row + 1, 4, Qt::AlignRight);
    g->addWidget(minimumPrice, row + 1, 5, Qt::AlignLeft);
    g->setColumnStretch(7, 1);

    QWidget* order[] = {code_, name,    unit,     type,     maker,    active,  qty,     price,
                        total, lastQty, lastCost, lastDate, supplier, minimum, checked, checkDate};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    return box;
}

QWidget* TFEstoque::buildSearches() {
    auto* panel = new QWidget(this);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    codeSearch_ = productSearchBox(panel, "Edit2", 80);
    nameSearch_ = productSearchBox(panel, "Edit3");
    search_ = productSearchBox(panel, "Edit1");
    onEnter(codeSearch_, [this] { Edit2Enter(); });
    onExit(codeSearch_, [this] { Edit2Exit(); });
    onEnter(nameSearch_, [this] { Edit3Enter(); });
    connect(nameSearch_, &QLineEdit::textEdited, this, &TFEstoque::Edit3Change);
    onSearch(nameSearch_, [this] { Edit3Change(); });
    onSearch(search_, [this] { Button1Click(); });
    QPushButton* list = button(panel, "Button1", QStringLiteral("Listar"));
    QPushButton* release = button(panel, "Button2", QStringLiteral("Liberar"));
    QPushButton* begins = button(panel, "Button3", QStringLiteral("Começa com"));
    QPushButton* low = button(panel, "Button4", QStringLiteral("Estoq. Baixo"));
    QPushButton* checked = button(panel, "Button5", QStringLiteral("< o >"));
    QPushButton* unchecked = button(panel, "Button6", QStringLiteral("< - >"));
    checked->setToolTip(QStringLiteral("Estoque Conferido"));
    unchecked->setToolTip(QStringLiteral("Estoque Não Conferido"));
    lastCost_ = button(panel, "Button9", QStringLiteral("Vr. Ult.Cp"));
    lastCost_->setVisible(false);
    connect(list, &QPushButton::clicked, this, &TFEstoque::Button1Click);
    connect(release, &QPushButton::clicked, this, &TFEstoque::Button2Click);
    connect(begins, &QPushButton::clicked, this, &TFEstoque::Button3Click);
    connect(low, &QPushButton::clicked, this, &TFEstoque::Button4Click);
    connect(checked, &QPushButton::clicked, this, &TFEstoque::Button5Click);
    connect(unchecked, &QPushButton::clicked, this, &TFEstoque::Button6Click);
    connect(lastCost_, &QPushButton::clicked, this, &TFEstoque::Button9Click);

    addCheckMenu(panel, {checked, unchecked});
    QGroupBox* orderBox = buildOrderBox(panel);

    h->addWidget(new QLabel(QStringLiteral("Codigo ?"), panel));
    h->addWidget(codeSearch_);
    h->addWidget(new QLabel(QStringLiteral("Nome ?"), panel));
    h->addWidget(nameSearch_, 1);
    h->addWidget(new QLabel(QStringLiteral("Pesquisa"), panel));
    h->addWidget(search_, 1);
    for (QPushButton* b : {list, release, begins, low, checked, unchecked, lastCost_})
        h->addWidget(b);
    h->addWidget(orderBox);
    whileBrowsing_ << codeSearch_ << nameSearch_ << search_ << list << release << begins << low
                   << orderBox;
    return panel;
}

void TFEstoque::addCheckMenu(QWidget* panel, std::initializer_list<QPushButton*> filters) {
    // The two check filters share a menu with the clearing of the check.
    auto* menu = new QMenu(panel);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* caution = menu->addAction(QStringLiteral("Atenção"));
    caution->setEnabled(false);
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("Limpar Conferencia Estoque"));
    clear->setObjectName(QStringLiteral("LimparConferenciaEstoque1"));
    connect(clear, &QAction::triggered, this, &TFEstoque::LimparConferenciaEstoque1Click);
    for (QPushButton* b : filters) {
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFixedWidth(44);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [menu, b](const QPoint& at) { menu->popup(b->mapToGlobal(at)); });
    }
}

QGroupBox* TFEstoque::buildOrderBox(QWidget* panel) {
    auto* orderBox = new QGroupBox(QStringLiteral("Ordem dos Dados  "), panel);
    orderBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* oh = new QHBoxLayout(orderBox);
    order_ = new QButtonGroup(orderBox);
    const char* items[] = {"Codigo", "Nome", "Estoque"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(items[i]), orderBox);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        order_->addButton(r, i);
        oh->addWidget(r);
    }
    order_->button(1)->setChecked(true);
    connect(order_, &QButtonGroup::idClicked, this, &TFEstoque::RadioGroup1Click);
    return orderBox;
}

}  // namespace morven
