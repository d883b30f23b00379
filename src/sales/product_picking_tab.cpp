#include "product_picking_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_error.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_text.h"
#include "dialogs.h"
#include "form_builder.h"
#include "input_exits.h"
#include "like_pattern.h"
#include "name_position.h"
#include "order_screen_parts.h"
#include "query.h"
#include "screen_names.h"
#include "tf_pedido.h"

namespace morven {

ProductPickingTab::ProductPickingTab(TFPedido& screen) : QWidget(&screen), screen_(screen) {
    setObjectName(QStringLiteral("TabSheet2"));
    FormBuilder form(this, screen.dsQryProdutos, screen.registry());
    QLayout* search = buildSearchRow();
    DBGrid* products = buildProductGrid();
    DBText* name = form.text("DBText1", "Nome");
    name->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #008000;"));
    QLayout* entry = buildEntryRow();
    DBGrid* items = orderItemsGrid(form, "DBGrid4", screen.dsPedidoItens, screen.minimumWarning());
    connect(items, &DBGrid::deletePressed, &screen, &TFPedido::DBGrid1KeyDown);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(products, 3);
    layout->addWidget(name);
    layout->addLayout(entry);
    layout->addWidget(form.label("Pedido"));
    layout->addWidget(items, 2);

    auto* include = findChild<QPushButton*>(QStringLiteral("Button4"));
    const QList<QWidget*> order = {Edit2_, Edit5_, Edit1_, products, CurrencyEdit1_, include};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QLayout* ProductPickingTab::buildSearchRow() {
    Edit2_ = lineEdit(this, "Edit2", 90);
    Edit5_ = lineEdit(this, "Edit5", 220);
    Edit1_ = lineEdit(this, "Edit1", 220);
    QPushButton* list = pushButton(this, "Button1", "Listar");
    QPushButton* begins = pushButton(this, "Button3", "Começa com");
    QPushButton* all = pushButton(this, "Button2", "Liberar");
    connect(list, &QPushButton::clicked, this, &ProductPickingTab::Button1Click);
    connect(begins, &QPushButton::clicked, this, &ProductPickingTab::Button3Click);
    connect(all, &QPushButton::clicked, this, &ProductPickingTab::Button2Click);
    connect(Edit5_, &QLineEdit::textChanged, this, &ProductPickingTab::Edit5Change);
    onEnter(Edit2_, [this] { Edit2Enter(); });
    onEnter(Edit5_, [this] { Button2Click(); });
    onExit(Edit2_, [this] { Edit2Exit(); });
    onSearch(Edit5_, [this] { Edit5Change(); });
    onSearch(Edit1_, [this] { Button1Click(); });

    auto* search = new QGridLayout;
    const char* captions[] = {"Código", "Localizar", "Pesquisa"};
    for (int column = 0; column < 3; ++column)
        search->addWidget(new QLabel(QString::fromUtf8(captions[column]), this), 0, column);
    int column = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2_, Edit5_, Edit1_, list, begins, all})
        search->addWidget(w, 1, column++);
    search->setColumnStretch(6, 1);
    return search;
}

DBGrid* ProductPickingTab::buildProductGrid() {
    FormBuilder form(this, nullptr);
    DBGrid* grid =
        form.listGrid("DBGrid2", screen_.dsQryProdutos,
                      {{"Cod", "Cod", 60, Qt::AlignRight},
                       {"Nome", "Nome", 300},
                       {"Fabri_cante", "Fabricante", 130},
                       {"Unid", "Unid", 45},
                       {"QtdEstoque", "Estoque", 80, Qt::AlignRight, Qt::blue},
                       {"VrVenda", "Valor Venda", 95, Qt::AlignRight, QColor(0, 128, 0)}});
    connect(grid, &DBGrid::rowDoubleClicked, this, &ProductPickingTab::DBGrid2DblClick);
    onEnter(grid, [this] { DBGrid2Enter(); });
    return grid;
}

QLayout* ProductPickingTab::buildEntryRow() {
    FormBuilder form(this, screen_.dsQryProdutos, screen_.registry());
    CurrencyEdit1_ = new CurrencyEdit(this);
    CurrencyEdit1_->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1_->setFixedWidth(100);
    connect(CurrencyEdit1_, &CurrencyEdit::valueChanged, this,
            &ProductPickingTab::CurrencyEdit1Change);
    DBEdit* salePrice = form.shownEdit("DBEdit9", "VrVenda", 100);
    CurrencyEdit2_ = new CurrencyEdit(this);
    CurrencyEdit2_->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2_->setFixedWidth(110);
    CurrencyEdit2_->setReadOnly(true);
    CurrencyEdit2_->setFocusPolicy(Qt::NoFocus);
    QPushButton* include = pushButton(this, "Button4", "INCLUIR NO PEDIDO >>>");
    include->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 10px;"));
    connect(include, &QPushButton::clicked, this, &ProductPickingTab::Button4Click);
    QPushButton* quote = pushButton(this, "Button8", "Visualizar");
    connect(quote, &QPushButton::clicked, &screen_, &TFPedido::Button7Click);

    auto* entry = new QGridLayout;
    entry->addWidget(form.label("Quantidade"), 0, 0);
    entry->addWidget(form.label("Valor Venda"), 0, 1);
    entry->addWidget(form.label("Total do Item"), 0, 2);
    entry->addWidget(CurrencyEdit1_, 1, 0);
    entry->addWidget(salePrice, 1, 1);
    entry->addWidget(CurrencyEdit2_, 1, 2);
    entry->addWidget(include, 1, 3);
    entry->addWidget(quote, 1, 4);
    entry->addWidget(form.plus("Label10", "Forma Pagto +", screen::TFFormaPagto), 1, 6);
    entry->setColumnStretch(5, 1);
    return entry;
}

void ProductPickingTab::Edit2Enter() {
    Button2Click();
}

void ProductPickingTab::Edit2Exit() {
    const QString code = Edit2_->text().trimmed();
    if (code.isEmpty()) return;
    bool number = false;
    const qint64 cod = code.toLongLong(&number);
    if (!number || !screen_.QryProdutos->locate(kCod, Value::integer(cod)))
        Dialogs::instance().message(&screen_, QStringLiteral("Produto não localizado!"));
    CurrencyEdit1_->setFocus();
}

void ProductPickingTab::Edit5Change() {
    try {
        positionAtOrAfter(*screen_.QryProdutos, kNome, Edit5_->text());
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void ProductPickingTab::listProducts(const QString& pattern) {
    try {
        screen_.QryProdutos->setSqlLine(TFPedido::kWhereLine,
                                        QStringLiteral("Where Nome Like :Nome Escape '\\'"));
        screen_.QryProdutos->setParam(kNome, Value::text(pattern));
        screen_.QryProdutos->open();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void ProductPickingTab::Button1Click() {
    listProducts(likeContains(Edit1_->text()));
}

void ProductPickingTab::Button3Click() {
    listProducts(likeBeginsWith(Edit1_->text()));
}

void ProductPickingTab::Button2Click() {
    Query* products = screen_.QryProdutos;
    if (products->sqlLine(TFPedido::kWhereLine) == kEveryProduct && products->isActive()) return;
    try {
        products->setSqlLine(TFPedido::kWhereLine, kEveryProduct);
        products->open();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void ProductPickingTab::DBGrid2Enter() {
    Edit2_->clear();
    Edit5_->clear();
    Edit1_->clear();
}

void ProductPickingTab::DBGrid2DblClick() {
    CurrencyEdit1_->setFocus();
}

void ProductPickingTab::CurrencyEdit1Change() {
    Query* products = screen_.QryProdutos;
    if (products->isEmpty()) {
        CurrencyEdit2_->setValue(0);
        return;
    }
    const long double price = products->field(QStringLiteral("VrVenda")).asMoney().toLongDouble();
    CurrencyEdit2_->setValue(CurrencyEdit1_->value() * price);
}

void ProductPickingTab::Button4Click() {
    Query* products = screen_.QryProdutos;
    if (products->isEmpty()) return;
    const Value reg = products->field(kReg).value();
    // A product already stored in the order: the list shows its item.
    if (screen_.TbPedidoItens->isEditing()) screen_.TbPedidoItens->cancel();
    if (screen_.rejectDuplicate(reg)) return;
    if (!screen_.storeHeader()) return;
    const long double qtd = CurrencyEdit1_->value();
    if (qtd <= 0) {
        Dialogs::instance().message(&screen_, QStringLiteral("Qual a quantidade?"));
        CurrencyEdit1_->setFocus();
        return;
    }
    const Value price = products->field(QStringLiteral("VrVenda")).value();
    if (!screen_.addItem(reg, static_cast<double>(qtd), price)) return;
    CurrencyEdit1_->setValue(0);
    CurrencyEdit2_->setValue(0);
    DBGrid2Enter();
    Button2Click();
    Edit2_->setFocus();
}

void ProductPickingTab::TabSheet2Hide() {
    Button2Click();
}

}  // namespace morven
