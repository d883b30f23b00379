// Tab 2 "F3 - Produtos" of the order screen: product search and inclusion.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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
#include "query.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tf_pedido.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kReg = QStringLiteral("Reg");
const QString kNome = QStringLiteral("Nome");

QLineEdit* lineEdit(const char* name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

QWidget* TFPedido::buildProductsTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    FormBuilder form(this, dsQryProdutos, registry_);

    Edit2_ = lineEdit("Edit2", 90, page);
    Edit5_ = lineEdit("Edit5", 220, page);
    Edit1_ = lineEdit("Edit1", 220, page);
    QPushButton* list = button("Button1", "Listar", page);
    QPushButton* begins = button("Button3", "Começa com", page);
    QPushButton* all = button("Button2", "Liberar", page);
    connect(list, &QPushButton::clicked, this, &TFPedido::Button1Click);
    connect(begins, &QPushButton::clicked, this, &TFPedido::Button3Click);
    connect(all, &QPushButton::clicked, this, &TFPedido::Button2Click);
    connect(Edit5_, &QLineEdit::textChanged, this, &TFPedido::Edit5Change);
    auto* search = new QGridLayout;
    search->addWidget(form.label("Código"), 0, 0);
    search->addWidget(form.label("Localizar"), 0, 1);
    search->addWidget(form.label("Pesquisa"), 0, 2);
    search->addWidget(Edit2_, 1, 0);
    search->addWidget(Edit5_, 1, 1);
    search->addWidget(Edit1_, 1, 2);
    search->addWidget(list, 1, 3);
    search->addWidget(begins, 1, 4);
    search->addWidget(all, 1, 5);
    search->setColumnStretch(6, 1);

    DBGrid2_ = new DBGrid(page);
    DBGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2_->setDataSource(dsQryProdutos);
    DBGrid2_->addColumn(kCod, QStringLiteral("Cod"), 60, Qt::AlignRight);
    DBGrid2_->addColumn(kNome, QStringLiteral("Nome"), 300);
    DBGrid2_->addColumn(QStringLiteral("Fabri_cante"), QStringLiteral("Fabricante"), 130);
    DBGrid2_->addColumn(QStringLiteral("Unid"), QStringLiteral("Unid"), 45);
    const int stock = DBGrid2_->addColumn(QStringLiteral("QtdEstoque"), QStringLiteral("Estoque"),
                                          80, Qt::AlignRight);
    const int price = DBGrid2_->addColumn(QStringLiteral("VrVenda"), QStringLiteral("Valor Venda"),
                                          95, Qt::AlignRight);
    DBGrid2_->setColumnTextColor(stock, QColor(Qt::blue));
    DBGrid2_->setColumnTextColor(price, QColor(0, 128, 0));
    DBGrid2_->setReadOnly(true);
    DBGrid2_->setRowSelect(true);
    DBGrid2_->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid2_, &DBGrid::rowDoubleClicked, this, &TFPedido::DBGrid2DblClick);

    auto* name = new DBText(page);
    name->setObjectName(QStringLiteral("DBText1"));
    name->setDataSource(dsQryProdutos);
    name->setDataField(kNome);
    name->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #008000;"));

    CurrencyEdit1_ = new CurrencyEdit(page);
    CurrencyEdit1_->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1_->setFixedWidth(100);
    connect(CurrencyEdit1_, &CurrencyEdit::valueChanged, this, &TFPedido::CurrencyEdit1Change);
    DBEdit* salePrice = form.shownEdit("DBEdit9", "VrVenda", 100);
    CurrencyEdit2_ = new CurrencyEdit(page);
    CurrencyEdit2_->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2_->setFixedWidth(110);
    CurrencyEdit2_->setReadOnly(true);
    CurrencyEdit2_->setFocusPolicy(Qt::NoFocus);
    QPushButton* include = button("Button4", "INCLUIR NO PEDIDO >>>", page);
    include->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px 10px;"));
    connect(include, &QPushButton::clicked, this, &TFPedido::Button4Click);
    QPushButton* quote = button("Button8", "Visualizar", page);
    connect(quote, &QPushButton::clicked, this, &TFPedido::Button7Click);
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

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(search);
    layout->addWidget(DBGrid2_, 3);
    layout->addWidget(name);
    layout->addLayout(entry);
    layout->addWidget(form.label("Pedido"));
    layout->addWidget(itemsGrid("DBGrid4", page), 2);

    onEnter(Edit2_, [this] { Button2Click(); });
    onEnter(Edit5_, [this] { Button2Click(); });
    onEnter(DBGrid2_, [this] { DBGrid2Enter(); });
    onExit(Edit2_, [this] { Edit2Exit(); });
    setTabOrder(Edit2_, Edit5_);
    setTabOrder(Edit5_, Edit1_);
    setTabOrder(Edit1_, DBGrid2_);
    setTabOrder(DBGrid2_, CurrencyEdit1_);
    setTabOrder(CurrencyEdit1_, include);
    return page;
}

void TFPedido::Edit2Enter() {
    Button2Click();
}

void TFPedido::Edit2Exit() {
    const QString code = Edit2_->text().trimmed();
    if (code.isEmpty()) return;
    bool number = false;
    const qint64 cod = code.toLongLong(&number);
    if (!number || !QryProdutos->locate(kCod, Value::integer(cod)))
        Dialogs::instance().message(this, QStringLiteral("Produto não localizado!"));
    CurrencyEdit1_->setFocus();
}

void TFPedido::Edit5Change() {
    try {
        positionAtOrAfter(*QryProdutos, kNome, Edit5_->text());
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::listProducts(const QString& pattern) {
    try {
        QryProdutos->setSqlLine(2, QStringLiteral("Where Nome Like :Nome Escape '\\'"));
        QryProdutos->setParam(kNome, Value::text(pattern));
        QryProdutos->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::Button1Click() {
    listProducts(likeContains(Edit1_->text()));
}

void TFPedido::Button3Click() {
    listProducts(likeBeginsWith(Edit1_->text()));
}

void TFPedido::Button2Click() {
    if (QryProdutos->sqlLine(2) == QLatin1String("Where Reg > 0") && QryProdutos->isActive())
        return;
    try {
        QryProdutos->setSqlLine(2, QStringLiteral("Where Reg > 0"));
        QryProdutos->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::DBGrid2Enter() {
    Edit2_->clear();
    Edit5_->clear();
    Edit1_->clear();
}

void TFPedido::DBGrid2DblClick() {
    CurrencyEdit1_->setFocus();
}

void TFPedido::CurrencyEdit1Change() {
    if (QryProdutos->isEmpty()) {
        CurrencyEdit2_->setValue(0);
        return;
    }
    const long double price =
        QryProdutos->field(QStringLiteral("VrVenda")).asMoney().toLongDouble();
    CurrencyEdit2_->setValue(CurrencyEdit1_->value() * price);
}

void TFPedido::Button4Click() {
    if (QryProdutos->isEmpty()) return;
    const Value reg = QryProdutos->field(kReg).value();
    // A product already stored in the order: the list shows its item.
    if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
    if (rejectDuplicate(reg)) return;
    if (!storeHeader()) return;
    const long double qtd = CurrencyEdit1_->value();
    if (qtd <= 0) {
        Dialogs::instance().message(this, QStringLiteral("Qual a quantidade?"));
        CurrencyEdit1_->setFocus();
        return;
    }
    const Value price = QryProdutos->field(QStringLiteral("VrVenda")).value();
    const bool done = runItemStore([this, reg, qtd, price] {
        TbPedidoItens->append();
        TbPedidoItens->field(QStringLiteral("CdCliente"))
            .setValue(TbPedido->field(QStringLiteral("CdCliente")).value());
        TbPedidoItens->field(QStringLiteral("CdVendedor"))
            .setValue(TbPedido->field(QStringLiteral("CdVendedor")).value());
        TbPedidoItens->field(QStringLiteral("CdItem")).setValue(reg);
        TbPedidoItens->field(QStringLiteral("Qtd")).setAsFloat(static_cast<double>(qtd));
        TbPedidoItens->field(QStringLiteral("VrUnitario")).setValue(price);
        TbPedidoItens->post();
    });
    if (!done) return;
    CurrencyEdit1_->setValue(0);
    CurrencyEdit2_->setValue(0);
    DBGrid2Enter();
    Button2Click();
    Edit2_->setFocus();
}

void TFPedido::TabSheet2Hide() {
    Button2Click();
}

}  // namespace morven
