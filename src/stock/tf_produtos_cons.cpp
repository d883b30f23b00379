#include "tf_produtos_cons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "count_panel.h"
#include "data_error.h"
#include "data_source.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "db_text.h"
#include "dialogs.h"
#include "form_builder.h"
#include "input_exits.h"
#include "name_position.h"
#include "product_grid_style.h"
#include "product_search.h"
#include "query.h"
#include "tab.h"

namespace morven {

namespace {

const QString kNome = QStringLiteral("Nome");

}  // namespace

TFProdutosCons::TFProdutosCons(TTab& tab, QWidget* parent) : ChildScreen(parent) {
    setObjectName(QStringLiteral("FProdutosCons"));
    setWindowTitle(QStringLiteral("Produtos- Consultas"));
    tab.TbProdutosFabric->open();
    tab.TbCedente->open();
    QryProdutos = new Query(&tab.connection(), product_search::lines(), this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->addLookupField(QStringLiteral("Fa_bricante"), QStringLiteral("CdFabricante"),
                                tab.TbProdutosFabric, QStringLiteral("Cod"), kNome, 30);
    QryProdutos->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdFornecedor"),
                                tab.TbCedente, QStringLiteral("Cod"), kNome, 50);
    QryProdutos->setDisplayFormat(QStringLiteral("VrVenda"), QStringLiteral(",0.00"));
    QryProdutos->setDisplayFormat(QStringLiteral("QtdEstoque"), QStringLiteral(",0.00"));
    QryProdutos->setReadOnly(true);
    dsProdutos = new DataSource(QryProdutos, this);
    QryProdutos->open();
    buildControls();
    // The stock and prices shown follow every change of the products, with
    // the names of their manufacturers and suppliers.
    refreshOn(
        tab.notices(),
        {{{QryProdutos},
          {QStringLiteral("Produtos"), QStringLiteral("ProdutosFabric"), QStringLiteral("Cedente")},
          [this] { updateCounter(); }}});
    updateCounter();
}

void TFProdutosCons::buildControls() {
    QHBoxLayout* boxes = buildSearches();
    // Made after the search boxes, the grid follows them in the Tab order.
    FormBuilder form(this, dsProdutos);
    DBText* caption = form.text("DBText1", "Nome");
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b5c;"));
    DBGrid* grid = form.listGrid("DBGrid1", dsProdutos,
                                 {{"Cod", "Cod", 70, Qt::AlignRight},
                                  {"Nome", "Nome", 300},
                                  {"Fa_bricante", "Fabricante", 140},
                                  {"Unid", "Unid", 50},
                                  {"VrVenda", "Valor Venda", 100, Qt::AlignRight},
                                  {"QtdEstoque", "Estoque", 90, Qt::AlignRight}},
                                 QSize(780, 320));
    stylePriceColumn(*grid, "VrVenda");
    styleStockColumn(*grid, "QtdEstoque");

    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setDataSource(dsProdutos);
    counter_ = makeCountPanel(this, 70);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Produtos:"), this));
    foot->addWidget(counter_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(caption);
    layout->addWidget(grid, 1);
    layout->addLayout(foot);
}

QHBoxLayout* TFProdutosCons::buildSearches() {
    code_ = productSearchBox(this, "Edit1", 90);
    name_ = productSearchBox(this, "Edit2");
    search_ = productSearchBox(this, "Edit3");
    onEnter(code_, [this] { Edit1Enter(); });
    onExit(code_, [this] { Edit1Exit(); });
    onEnter(name_, [this] { Edit2Enter(); });
    connect(name_, &QLineEdit::textEdited, this, &TFProdutosCons::Edit2Change);
    onSearch(name_, [this] { Edit2Change(); });
    onSearch(search_, [this] { Button1Click(); });
    auto* list = new QPushButton(QStringLiteral("Listar"), this);
    list->setObjectName(QStringLiteral("Button1"));
    auto* release = new QPushButton(QStringLiteral("Liberar"), this);
    release->setObjectName(QStringLiteral("Button2"));
    connect(list, &QPushButton::clicked, this, &TFProdutosCons::Button1Click);
    connect(release, &QPushButton::clicked, this, &TFProdutosCons::Button2Click);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Codigo ?"), this));
    boxes->addWidget(code_);
    boxes->addWidget(new QLabel(QStringLiteral("Nome ?"), this));
    boxes->addWidget(name_, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Pesquisa ?"), this));
    boxes->addWidget(search_, 1);
    boxes->addWidget(list);
    boxes->addWidget(release);
    setTabOrder(code_, name_);
    setTabOrder(name_, search_);
    setTabOrder(search_, list);
    setTabOrder(list, release);
    return boxes;
}

void TFProdutosCons::Edit1Enter() {
    code_->clear();
    if (searches_ > 0) Button2Click();
}

void TFProdutosCons::Edit1Exit() {
    if (code_->text().trimmed().isEmpty()) return;
    if (!product_search::toCode(*QryProdutos, code_->text()))
        Dialogs::instance().message(this, QStringLiteral("Produto não localizado!"));
}

void TFProdutosCons::Edit2Enter() {
    if (searches_ > 0) Button2Click();
}

void TFProdutosCons::Edit2Change() {
    positionAtOrAfter(*QryProdutos, kNome, name_->text());
}

void TFProdutosCons::Button1Click() {
    if (product_search::byNameOn(this, *QryProdutos, search_->text())) ++searches_;
    updateCounter();
}

void TFProdutosCons::Button2Click() {
    try {
        product_search::all(*QryProdutos);
        searches_ = 0;
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    updateCounter();
}

bool TFProdutosCons::previewKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7) {
        Button2Click();
        return true;
    }
    return false;
}

void TFProdutosCons::updateCounter() {
    showCount(counter_, *QryProdutos);
}

void TFProdutosCons::FormClose() {
    QryProdutos->close();
}

}  // namespace morven
