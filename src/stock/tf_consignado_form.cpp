// The controls of the consignment screen and their places on the screen.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

DBGrid* grid(QWidget* parent, const char* name, DataSource* source) {
    auto* g = new DBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setDataSource(source);
    g->setReadOnly(true);
    g->setRowSelect(true);
    g->setAlternateRowColor(kAlternate);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void addItemColumns(DBGrid* g, bool withCode) {
    if (withCode) g->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 50, Qt::AlignRight);
    g->addColumn(QStringLiteral("_Prod"), QStringLiteral("Produto"), 240);
    g->addColumn(QStringLiteral("QtdConsig"), QStringLiteral("Qtd. Consignado"), 100,
                 Qt::AlignRight);
    g->addColumn(QStringLiteral("QtdDevol"), QStringLiteral("Qtd. Devolução"), 100, Qt::AlignRight);
    g->addColumn(QStringLiteral("ValorUnit"), QStringLiteral("Valor Unitário"), 100,
                 Qt::AlignRight);
    g->addColumn(QStringLiteral("ValorTot"), QStringLiteral("Total"), 100, Qt::AlignRight);
}

QLabel* heading(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b5c;"));
    return l;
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

QWidget* TFConsignado::buildListTab() {
    Panel1_ = new QWidget(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    start_ = new DBDateEdit(Panel1_);
    start_->setObjectName(QStringLiteral("JvDateEdit1"));
    end_ = new DBDateEdit(Panel1_);
    end_->setObjectName(QStringLiteral("JvDateEdit2"));
    start_->setDate(Dates::today().addDays(-30));
    end_->setDate(Dates::today());
    activeStaff_ = new QCheckBox(QStringLiteral("Colaborador Ativo"), Panel1_);
    activeStaff_->setObjectName(QStringLiteral("CheckBox1"));
    activeStaff_->setChecked(true);
    connect(activeStaff_, &QCheckBox::clicked, this, &TFConsignado::CheckBox1Click);
    staff_ = new DBLookupComboBox(Panel1_);
    staff_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    staff_->setToolTip(QStringLiteral("F7 - Limpar"));
    staff_->setListSource(dsColab);
    staff_->setKeyField(QStringLiteral("Cod"));
    staff_->setListField(QStringLiteral("Nome"));
    staff_->setMinimumWidth(220);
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

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Data Inicio"), Panel1_), 0, 0);
    filters->addWidget(new QLabel(QStringLiteral("Data Fim"), Panel1_), 0, 1);
    filters->addWidget(activeStaff_, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Filtrar por Status"), Panel1_), 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("Fitrar por Data"), Panel1_), 0, 4);
    filters->addWidget(start_, 1, 0);
    filters->addWidget(end_, 1, 1);
    filters->addWidget(staff_, 1, 2);
    filters->addWidget(status_, 1, 3);
    filters->addWidget(dateField_, 1, 4);
    filters->addWidget(list, 1, 5);
    filters->addWidget(print, 1, 6);
    filters->setColumnStretch(7, 1);

    DBGrid* headers = grid(Panel1_, "JvDBGrid1", dsConsigColab);
    headers->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 50, Qt::AlignRight);
    headers->addColumn(QStringLiteral("DataCad"), QStringLiteral("Data Cad"), 90);
    headers->addColumn(QStringLiteral("DataAcerto"), QStringLiteral("Data Acerto"), 90);
    headers->addColumn(QStringLiteral("DataPagto"), QStringLiteral("DataPagto"), 90);
    headers->addColumn(QStringLiteral("_Colab"), QStringLiteral("Colababorador"), 220);
    headers->addColumn(QStringLiteral("ValorTot"), QStringLiteral("Valor Total"), 100,
                       Qt::AlignRight);
    headers->setMinimumSize(760, 200);
    connect(headers, &DBGrid::rowDoubleClicked, this, &TFConsignado::JvDBGrid1DblClick);
    DBGrid* items = grid(Panel1_, "JvDBGrid2", dsConsigItem);
    addItemColumns(items, true);
    items->setMinimumHeight(150);
    connect(items, &DBGrid::rowDoubleClicked, this, &TFConsignado::JvDBGrid2DblClick);

    auto* v = new QVBoxLayout(Panel1_);
    v->addLayout(filters);
    v->addWidget(headers, 3);
    v->addWidget(items, 2);
    return Panel1_;
}

QWidget* TFConsignado::buildEditTab() {
    auto* page = new QWidget(this);
    Panel2_ = new QGroupBox(page);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    FormBuilder header(this, dsConsigColab);
    headerNew_ = button(Panel2_, "JvBtnNew1", "Novo");
    headerEdit_ = button(Panel2_, "JvBtnEdit1", "Editar");
    headerPost_ = button(Panel2_, "JvBtnPost1", "Salvar");
    headerCancel_ = button(Panel2_, "JvBtnCancel1", "Cancelar");
    headerDelete_ = button(Panel2_, "JvBtnDelete1", "Remover");
    connect(headerNew_, &QPushButton::clicked, this, &TFConsignado::JvBtnNew1Click);
    connect(headerEdit_, &QPushButton::clicked, this, &TFConsignado::JvBtnEdit1Click);
    connect(headerPost_, &QPushButton::clicked, this, &TFConsignado::JvBtnPost1Click);
    connect(headerCancel_, &QPushButton::clicked, this, &TFConsignado::JvBtnCancel1Click);
    connect(headerDelete_, &QPushButton::clicked, this, &TFConsignado::JvBtnDelete1Click);
    date_ = header.dateEdit("JvDBDateEdit1", "DataCad", 110);
    DBDateEdit* settle = header.dateEdit("JvDBDateEdit2", "DataAcerto", 110);
    colab_ = header.lookup("DBLookupComboBox1", "CdColab", tab_.dsVendedor, 240);
    colab_->setDropDownRows(21);
    CurrencyEdit* total = header.currencyEdit("JvDBCalcEdit1", "ValorTot", 110);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    DBDateEdit* paid = header.dateEdit("JvDBDateEdit3", "DataPagto", 110);
    auto* hg = new QGridLayout(Panel2_);
    hg->addWidget(heading(Panel2_, "CADASTRO  : NOVO / EDITAR"), 0, 0, 1, 5);
    QPushButton* headerButtons[] = {headerNew_, headerEdit_, headerPost_, headerCancel_,
                                    headerDelete_};
    for (int i = 0; i < 5; ++i) hg->addWidget(headerButtons[i], 1, i);
    const char* captions[] = {"Data", "Data p/ Acerto", "Colaborador", "Valor Total",
                              "Data Pagamento"};
    QWidget* boxes[] = {date_, settle, colab_, total, paid};
    for (int i = 0; i < 5; ++i) {
        hg->addWidget(header.label(captions[i]), 2, i);
        hg->addWidget(boxes[i], 3, i);
    }

    Panel3_ = new QGroupBox(page);
    Panel3_->setObjectName(QStringLiteral("Panel3"));
    FormBuilder item(this, dsConsigItem);
    itemNew_ = button(Panel3_, "JvBtnNew2", "Novo");
    itemPost_ = button(Panel3_, "JvBtnPost2", "Salvar");
    itemCancel_ = button(Panel3_, "JvBtnCancel2", "Cancelar");
    itemDelete_ = button(Panel3_, "JvBtnDelete2", "Remover");
    connect(itemNew_, &QPushButton::clicked, this, &TFConsignado::JvBtnNew2Click);
    connect(itemPost_, &QPushButton::clicked, this, &TFConsignado::JvBtnPost2Click);
    connect(itemCancel_, &QPushButton::clicked, this, &TFConsignado::JvBtnCancel2Click);
    connect(itemDelete_, &QPushButton::clicked, this, &TFConsignado::JvBtnDelete2Click);
    product_ = item.lookup("DBLookupComboBox2", "CdProduto", dsProduto, 260);
    product_->setKeyField(QStringLiteral("Reg"));
    product_->setDropDownRows(21);
    CurrencyEdit* handed = item.currencyEdit("JvDBCalcEdit2", "QtdConsig", 100);
    CurrencyEdit* back = item.currencyEdit("JvDBCalcEdit3", "QtdDevol", 100);
    qtdConsig_ = handed;
    qtdDevol_ = back;
    CurrencyEdit* unit = item.currencyEdit("JvDBCalcEdit4", "ValorUnit", 100);
    CurrencyEdit* itemTotal = item.currencyEdit("JvDBCalcEdit5", "ValorTot", 100);
    itemTotal->setReadOnly(true);
    itemTotal->setFocusPolicy(Qt::NoFocus);
    itemGrid_ = grid(Panel3_, "JvDBGrid3", dsConsigItem);
    addItemColumns(itemGrid_, false);
    itemGrid_->setMinimumHeight(160);
    auto* ig = new QGridLayout;
    ig->addWidget(heading(Panel3_, "CADASTRO DE ITENS"), 0, 0, 1, 5);
    QPushButton* itemButtons[] = {itemNew_, itemPost_, itemCancel_, itemDelete_};
    for (int i = 0; i < 4; ++i) ig->addWidget(itemButtons[i], 1, i);
    const char* itemCaptions[] = {"Produto", "Qtd Consignado", "Qtd. Devolvido", "Valor Unitário",
                                  "Total"};
    QWidget* itemBoxes[] = {product_, handed, back, unit, itemTotal};
    for (int i = 0; i < 5; ++i) {
        ig->addWidget(item.label(itemCaptions[i]), 2, i);
        ig->addWidget(itemBoxes[i], 3, i);
    }
    auto* iv = new QVBoxLayout(Panel3_);
    iv->addLayout(ig);
    iv->addWidget(itemGrid_, 1);

    auto* v = new QVBoxLayout(page);
    v->addWidget(Panel2_);
    v->addWidget(Panel3_, 1);
    return page;
}

}  // namespace morven
