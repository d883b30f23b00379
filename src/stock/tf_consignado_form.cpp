// The controls of the consignment screen and their places on the screen.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "form_builder.h"
#include "query.h"
#include "state_binder.h"
#include "tab.h"
#include "tf_consignado.h"

namespace morven {

namespace {

const QColor kAlternate(234, 244, 255);

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The items of a consignment as the two tabs list them, with the item's code
// or without it.
enum class ItemCode { Shown, Hidden };

DBGrid* itemGrid(FormBuilder& form, const char* name, DataSource* items, ItemCode code) {
    DBGrid* g = form.listGrid(name, items, {});
    if (code == ItemCode::Shown) g->addColumns({{"Cod", "Cod", 50, Qt::AlignRight}});
    g->addColumns({{"_Prod", "Produto", 240},
                   {"QtdConsig", "Qtd. Consignado", 100, Qt::AlignRight},
                   {"QtdDevol", "Qtd. Devolução", 100, Qt::AlignRight},
                   {"ValorUnit", "Valor Unitário", 100, Qt::AlignRight},
                   {"ValorTot", "Total", 100, Qt::AlignRight}});
    g->setAlternateRowColor(kAlternate);
    return g;
}

QLabel* heading(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b5c;"));
    return l;
}

// A total the user only reads: a number box that never takes the focus.
CurrencyEdit* shownTotal(FormBuilder& form, const char* name, const char* field, int width) {
    CurrencyEdit* total = form.currencyEdit(name, field, width);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    return total;
}

// A row of captions over a row of boxes, from the grid's row `row`.
void addCaptionedRow(QGridLayout* g, FormBuilder& form, int row,
                     std::initializer_list<std::pair<const char*, QWidget*>> boxes) {
    int column = 0;
    for (const auto& [caption, box] : boxes) {
        g->addWidget(form.label(caption), row, column);
        g->addWidget(box, row + 1, column++);
    }
}

}  // namespace

void TFConsignado::buildControls() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildListTab(), QStringLiteral("Lista       "));
    pages_->addTab(buildEditTab(), QStringLiteral("Novo / Editar    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

// ---- the list tab --------------------------------------------------------------

QWidget* TFConsignado::buildListTab() {
    Panel1_ = new QWidget(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(Panel1_);
    v->addLayout(buildFilters());

    FormBuilder lists(this, nullptr);
    DBGrid* headers = lists.listGrid("JvDBGrid1", dsConsigColab,
                                     {{"Cod", "Cod", 50, Qt::AlignRight},
                                      {"DataCad", "Data Cad", 90},
                                      {"DataAcerto", "Data Acerto", 90},
                                      {"DataPagto", "DataPagto", 90},
                                      {"_Colab", "Colababorador", 220},
                                      {"ValorTot", "Valor Total", 100, Qt::AlignRight}},
                                     QSize(760, 200));
    headers->setAlternateRowColor(kAlternate);
    connect(headers, &DBGrid::rowDoubleClicked, this, &TFConsignado::JvDBGrid1DblClick);
    DBGrid* items = itemGrid(lists, "JvDBGrid2", dsConsigItem, ItemCode::Shown);
    items->setMinimumHeight(150);
    connect(items, &DBGrid::rowDoubleClicked, this, &TFConsignado::JvDBGrid2DblClick);
    v->addWidget(headers, 3);
    v->addWidget(items, 2);
    return Panel1_;
}

QGridLayout* TFConsignado::buildFilters() {
    FormBuilder form(this, nullptr);
    start_ = form.dateEdit("JvDateEdit1", {});
    end_ = form.dateEdit("JvDateEdit2", {});
    start_->setDate(Dates::today().addDays(-30));
    end_->setDate(Dates::today());
    activeStaff_ = new QCheckBox(QStringLiteral("Colaborador Ativo"), Panel1_);
    activeStaff_->setObjectName(QStringLiteral("CheckBox1"));
    activeStaff_->setChecked(true);
    connect(activeStaff_, &QCheckBox::clicked, this, &TFConsignado::CheckBox1Click);
    staff_ = form.lookup("DBLookupComboBox3", {}, dsColab, 220);
    staff_->setToolTip(QStringLiteral("F7 - Limpar"));
    status_ = new QComboBox(Panel1_);
    status_->setObjectName(QStringLiteral("ComboBox1"));
    status_->addItems(
        {QStringLiteral("Pendente"), QStringLiteral("Concluido"), QStringLiteral("Todos")});
    dateField_ = new QComboBox(Panel1_);
    dateField_->setObjectName(QStringLiteral("ComboBox2"));
    dateField_->addItems({QStringLiteral("Data Cadastro"), QStringLiteral("Data p/ Acerto"),
                          QStringLiteral("Data Pagamento")});
    QPushButton* list = button(Panel1_, "JvBtnList1", "Listar");
    connect(list, &QPushButton::clicked, this, &TFConsignado::JvBtnList1Click);

    auto* filters = new QGridLayout;
    filters->addWidget(form.label("Data Inicio"), 0, 0);
    filters->addWidget(form.label("Data Fim"), 0, 1);
    filters->addWidget(activeStaff_, 0, 2);
    filters->addWidget(form.label("Filtrar por Status"), 0, 3);
    filters->addWidget(form.label("Fitrar por Data"), 0, 4);
    int column = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{start_, end_, staff_, status_, dateField_,
                                                      list, buildPrintButton()})
        filters->addWidget(w, 1, column++);
    filters->setColumnStretch(column, 1);
    return filters;
}

QPushButton* TFConsignado::buildPrintButton() {
    QPushButton* print = button(Panel1_, "JvBtnPrint1", "Imprimir");
    auto* menu = new QMenu(print);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* base = menu->addAction(QStringLiteral("Lista Base"));
    base->setObjectName(QStringLiteral("ListaBase1"));
    QAction* withItems = menu->addAction(QStringLiteral("Lista com Itens"));
    withItems->setObjectName(QStringLiteral("ListacomItens1"));
    connect(base, &QAction::triggered, this, &TFConsignado::ListaBase1Click);
    connect(withItems, &QAction::triggered, this, &TFConsignado::ListacomItens1Click);
    print->setMenu(menu);
    return print;
}

// ---- the edit tab --------------------------------------------------------------

QWidget* TFConsignado::buildEditTab() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(buildHeaderPanel(page));
    v->addWidget(buildItemPanel(page), 1);
    return page;
}

QGroupBox* TFConsignado::buildHeaderPanel(QWidget* page) {
    auto* panel = new QGroupBox(page);
    Panel2_ = panel;
    panel->setObjectName(QStringLiteral("Panel2"));
    QPushButton* buttons[] = {
        button(panel, "JvBtnNew1", "Novo"), button(panel, "JvBtnEdit1", "Editar"),
        button(panel, "JvBtnPost1", "Salvar"), button(panel, "JvBtnCancel1", "Cancelar"),
        button(panel, "JvBtnDelete1", "Remover")};
    auto [create, edit, post, cancel, remove] = buttons;
    connect(create, &QPushButton::clicked, this, &TFConsignado::JvBtnNew1Click);
    connect(edit, &QPushButton::clicked, this, &TFConsignado::JvBtnEdit1Click);
    connect(post, &QPushButton::clicked, this, &TFConsignado::JvBtnPost1Click);
    connect(cancel, &QPushButton::clicked, this, &TFConsignado::JvBtnCancel1Click);
    connect(remove, &QPushButton::clicked, this, &TFConsignado::JvBtnDelete1Click);
    headerState_ = new StateBinder(dsConsigColab, {create, edit, remove}, {post, cancel}, this);

    FormBuilder header(this, dsConsigColab);
    date_ = header.dateEdit("JvDBDateEdit1", "DataCad", 110);
    DBDateEdit* settle = header.dateEdit("JvDBDateEdit2", "DataAcerto", 110);
    colab_ = header.lookup("DBLookupComboBox1", "CdColab", tab_.dsVendedor, 240);
    colab_->setDropDownRows(21);
    CurrencyEdit* total = shownTotal(header, "JvDBCalcEdit1", "ValorTot", 110);
    DBDateEdit* paid = header.dateEdit("JvDBDateEdit3", "DataPagto", 110);
    auto* g = new QGridLayout(panel);
    g->addWidget(heading(panel, "CADASTRO  : NOVO / EDITAR"), 0, 0, 1, 5);
    int column = 0;
    for (QPushButton* b : buttons) g->addWidget(b, 1, column++);
    addCaptionedRow(g, header, 2,
                    {{"Data", date_},
                     {"Data p/ Acerto", settle},
                     {"Colaborador", colab_},
                     {"Valor Total", total},
                     {"Data Pagamento", paid}});
    return panel;
}

QGroupBox* TFConsignado::buildItemPanel(QWidget* page) {
    auto* panel = new QGroupBox(page);
    Panel3_ = panel;
    panel->setObjectName(QStringLiteral("Panel3"));
    QPushButton* buttons[] = {
        button(panel, "JvBtnNew2", "Novo"), button(panel, "JvBtnPost2", "Salvar"),
        button(panel, "JvBtnCancel2", "Cancelar"), button(panel, "JvBtnDelete2", "Remover")};
    auto [create, post, cancel, remove] = buttons;
    connect(create, &QPushButton::clicked, this, &TFConsignado::JvBtnNew2Click);
    connect(post, &QPushButton::clicked, this, &TFConsignado::JvBtnPost2Click);
    connect(cancel, &QPushButton::clicked, this, &TFConsignado::JvBtnCancel2Click);
    connect(remove, &QPushButton::clicked, this, &TFConsignado::JvBtnDelete2Click);

    FormBuilder item(this, dsConsigItem);
    product_ = item.lookup("DBLookupComboBox2", "CdProduto", dsProduto, 260);
    product_->setKeyField(QStringLiteral("Reg"));
    product_->setDropDownRows(21);
    qtdConsig_ = item.currencyEdit("JvDBCalcEdit2", "QtdConsig", 100);
    qtdDevol_ = item.currencyEdit("JvDBCalcEdit3", "QtdDevol", 100);
    CurrencyEdit* unit = item.currencyEdit("JvDBCalcEdit4", "ValorUnit", 100);
    CurrencyEdit* total = shownTotal(item, "JvDBCalcEdit5", "ValorTot", 100);
    // The item grid takes input only while the header and the items both
    // browse: the header's rule holds the frame, the items' rule the grid.
    auto* list = new QWidget(panel);
    DBGrid* grid = itemGrid(item, "JvDBGrid3", dsConsigItem, ItemCode::Hidden);
    grid->setMinimumHeight(160);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(grid);
    headerState_->addWhileBrowsing(list);
    itemState_ = new StateBinder(dsConsigItem, {create, remove, grid}, {post, cancel}, this);

    auto* g = new QGridLayout;
    g->addWidget(heading(panel, "CADASTRO DE ITENS"), 0, 0, 1, 5);
    int column = 0;
    for (QPushButton* b : buttons) g->addWidget(b, 1, column++);
    addCaptionedRow(g, item, 2,
                    {{"Produto", product_},
                     {"Qtd Consignado", qtdConsig_},
                     {"Qtd. Devolvido", qtdDevol_},
                     {"Valor Unitário", unit},
                     {"Total", total}});
    auto* v = new QVBoxLayout(panel);
    v->addLayout(g);
    v->addWidget(list, 1);
    return panel;
}

}  // namespace morven
