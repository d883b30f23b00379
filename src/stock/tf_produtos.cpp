#include "tf_produtos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "count_panel.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "db_text.h"
#include "dialogs.h"
#include "field_link.h"
#include "form_builder.h"
#include "name_position.h"
#include "product_hand_changes.h"
#include "product_search.h"
#include "query.h"
#include "record_editor.h"
#include "reload.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "stock_rules.h"
#include "supplier_list.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kReg = QStringLiteral("Reg");
const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");

}  // namespace

TFProdutos::TFProdutos(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FProdutos"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));

    // FormCreate: the shared lists first, then the screen's own queries.
    tab.TbProdutoTipo->open();
    tab.TbProdutosFabric->open();
    tab.TbCedente->open();
    defineQueries();
    QryCad->open();
    QryProdutos->open();
    QryFornec->open();

    buildControls();
    // The edit set takes input only after New or after a product was loaded.
    setAutoEdit(this, dsQryCad, false);
    defineEditor();
    // The list follows every change of the products (stock written off by a
    // sale, a product saved elsewhere) and of the names its lookups show; a
    // save here reloads it itself (afterSave). The product in the edit set
    // is read again once it is saved or cancelled.
    refreshOn(
        tab.notices(),
        {{{QryProdutos},
          {QStringLiteral("Produtos"), QStringLiteral("ProdutosFabric"), QStringLiteral("Cedente")},
          [this] { updateCounter(); }},
         {{QryCad}, {QStringLiteral("Produtos")}},
         {{QryFornec}, {QStringLiteral("Cedente")}}});
    updateCounter();
}

void TFProdutos::defineQueries() {
    Connection* c = &tab_.connection();
    QryProdutos = new Query(c, product_search::lines(), this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->addLookupField(QStringLiteral("Fa_bricante"), QStringLiteral("CdFabricante"),
                                tab_.TbProdutosFabric, kCod, kNome, 30);
    QryProdutos->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdFornecedor"),
                                tab_.TbCedente, kCod, kNome, 50);
    QryProdutos->setDisplayFormat(QStringLiteral("QtdEstoqMin"), QStringLiteral(",0.00"));
    QryProdutos->setReadOnly(true);

    QryCad = new Query(c, product_search::lines(QStringLiteral("Where Reg = 0"), QString()), this);
    QryCad->setObjectName(QStringLiteral("QryCad"));
    QryCad->setDisplayFormat(QStringLiteral("QtdEstoqMin"), QStringLiteral(",0.00"));
    QryCad->onNewRecord = [](Dataset& d) {
        d.field(QStringLiteral("Ativo")).setAsBoolean(true);
        d.field(QStringLiteral("QtdEstoqMin")).setAsFloat(1);
    };
    QryCad->beforePost = [this](Dataset&) { setLowStockFlag(); };
    // The minimum stock typed here goes to the activity log with the save.
    logHandChanges(*QryCad);
    // Another copy of the program may have stored the same code meanwhile.
    QryCad->onPostError = [this](Dataset&, const DataError& e) {
        if (!e.isDuplicateOf(QStringLiteral("Produtos"), kCod)) return;
        if (std::optional<QString> other = productWithSameCode())
            throw DataError(QStringLiteral("Já consta um produto com este código!\n\n") + *other);
    };

    QryFornec = supplierList(c, "QryFornec", this);

    dsQryProdutos = new DataSource(QryProdutos, this);
    dsQryCad = new DataSource(QryCad, this);
    dsQryFornec = new DataSource(QryFornec, this);
}

void TFProdutos::buildControls() {
    QHBoxLayout* bar = buildToolBar();
    QGroupBox* box = buildProductBoxes();
    FormBuilder list(this, dsQryProdutos);
    DBText* caption = list.text("DBText1", "Nome");
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b5c;"));
    grid_ = list.listGrid("DBGrid1", dsQryProdutos,
                          {{"Cod", "Cod", 70, Qt::AlignRight},
                           {"Nome", "Nome", 260},
                           {"Fa_bricante", "Fabricante", 130},
                           {"Unid", "Unid", 50},
                           {"QtdEstoqMin", "Estoq Min", 80, Qt::AlignRight},
                           {"For_necedor", "Fornecedor", 150}},
                          QSize(760, 260));
    connect(grid_, &DBGrid::rowDoubleClicked, this, &TFProdutos::DBGrid1DblClick);

    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator_->setDataSource(dsQryProdutos);
    counter_ = makeCountPanel(this, 70, QStringLiteral("Produtos listados"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator_);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Produtos:"), this));
    foot->addWidget(counter_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(box);
    layout->addWidget(caption);
    layout->addWidget(grid_, 1);
    layout->addLayout(foot);
    setTabOrder(minimum_, grid_);
}

QHBoxLayout* TFProdutos::buildToolBar() {
    ToolRow bar(this);
    ButNovo_ = bar.add("ButNovo", "Novo", ActionIcon::New, this, &TFProdutos::ButNovoClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFProdutos::ButCancelarClick);
    ButSalvar_ =
        bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFProdutos::ButSalvarClick);
    bar.addSpacing(16);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFProdutos::closeScreen);
    bar.addStretch();
    return bar.layout();
}

QGroupBox* TFProdutos::buildProductBoxes() {
    FormBuilder form(this, dsQryCad, registry_);
    DBEdit* reg = form.shownEdit("DBEdit1", "Reg", 80);
    reg->setStyleSheet(QStringLiteral("background: #ffffe1;"));
    code_ = form.edit("DBEdit2", "Cod", 100);
    name_ = form.edit("DBEdit4", "Nome");
    name_->setMinimumWidth(380);
    DBEdit* unit = form.edit("DBEdit3", "Unid", 70);
    connect(name_, &QLineEdit::textChanged, this, &TFProdutos::DBEdit4Change);

    DBLookupComboBox* type = form.lookup("DBLookupComboBox1", "CdTipo", tab_.dsProdutoTipo, 200);
    DBLookupComboBox* maker =
        form.lookup("DBLookupComboBox2", "CdFabricante", tab_.dsProdutosFabric, 200);
    DBLookupComboBox* supplier = form.lookup("DBLookupComboBox3", "CdFornecedor", dsQryFornec, 200);

    minimum_ = form.currencyEdit("RxDBCalcEdit1", "QtdEstoqMin", 110);
    minimum_->setMinValue(0);  // a minimum stock below zero means nothing

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Reg"), 0, 0);
    g->addWidget(reg, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Cod"), 0, 2, Qt::AlignRight);
    g->addWidget(code_, 0, 3, Qt::AlignLeft);
    g->addWidget(form.label("Nome"), 1, 0);
    g->addWidget(name_, 1, 1, 1, 3);
    g->addWidget(form.label("Unid"), 1, 4, Qt::AlignRight);
    g->addWidget(unit, 1, 5, Qt::AlignLeft);
    g->addWidget(form.plus("Label3", "Tipo +", screen::TFEstoqueTipo), 2, 0);
    g->addWidget(type, 2, 1, 1, 3);
    g->addWidget(form.plus("Label17", "Fabricante +", screen::TFFabricante), 3, 0);
    g->addWidget(maker, 3, 1, 1, 3);
    g->addWidget(form.plus("Label13", "Fornecedor +", screen::TFPagtoCedente), 4, 0);
    g->addWidget(supplier, 4, 1, 1, 3);
    g->addWidget(form.label("Qtd Estoque Minímo"), 4, 4, Qt::AlignRight);
    g->addWidget(minimum_, 4, 5, Qt::AlignLeft);
    g->setColumnStretch(3, 1);

    QWidget* order[] = {code_, name_, unit, type, maker, supplier, minimum_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    return box;
}

void TFProdutos::defineEditor() {
    editor_ = new RecordEditor(this, tab_.connection(), dsQryCad);
    editor_->bindButtons(ButNovo_, ButCancelar_, ButSalvar_);
    // A new product starts with Ativo true and a minimum stock of 1 (onNewRecord).
    editor_->setFirstBox(code_, RecordEditor::Focus::AfterNewRow);
    editor_->addCheck([this]() -> std::optional<RecordEditor::Refusal> {
        std::optional<QString> other = productWithSameCode();
        if (!other) return std::nullopt;
        return RecordEditor::Refusal{
            QStringLiteral("Já consta um produto com este código!\n\n") + *other, code_};
    });
    connect(editor_, &RecordEditor::saved, this, &TFProdutos::afterSave);
}

void TFProdutos::dsQryCadDataChange() {
    editor_->updateState();
}

void TFProdutos::ButNovoClick() {
    editor_->startNew();
}

void TFProdutos::DBGrid1DblClick() {
    if (!QryProdutos->isActive() || QryProdutos->isEmpty()) return;
    // A reload drops what was typed in the edit set: only when the user says
    // so (No is the default).
    if (QryCad->isEditing() && QryCad->isModified() &&
        !Dialogs::instance().warning(
            this, QStringLiteral("As alterações do produto em edição não foram salvas.\n"
                                 "Deseja descartá-las?")))
        return;
    try {
        const qint64 reg = QryProdutos->field(kReg).asInteger();
        QryCad->setSqlLine(product_search::kWhereLine,
                           QStringLiteral("Where Reg = ") + QString::number(reg));
        QryCad->open();
        if (QryCad->isEmpty()) {
            Dialogs::instance().message(this, QStringLiteral("Produto não Localizado!"));
            reloadList(Value());
            return;
        }
        QryCad->edit();
        code_->setFocus();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFProdutos::ButCancelarClick() {
    editor_->cancel();
}

void TFProdutos::ButSalvarClick() {
    editor_->save();
}

void TFProdutos::afterSave() {
    // The list follows the product saved here; the other screens hear of it
    // through the change notice.
    try {
        reloadList(QryCad->field(kReg).value());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    grid_->setFocus();
}

void TFProdutos::DBEdit4Change() {
    try {
        positionAtOrAfter(*QryProdutos, kNome, name_->text());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

std::optional<QString> TFProdutos::productWithSameCode() {
    // Two products with one code would make the code typed on an order or a
    // purchase pick either of them.
    Value code = QryCad->field(kCod).value();
    if (code.isNull()) return std::nullopt;
    Value reg = QryCad->field(kReg).value();
    Query check(&tab_.connection(),
                {QStringLiteral("Select Reg, Nome"), QStringLiteral("From Produtos"),
                 QStringLiteral("Where Cod = :Cod And Reg <> :Reg")});
    check.setParam(QStringLiteral("Cod"), Value::integer(code.toInteger()));
    check.setParam(QStringLiteral("Reg"), Value::integer(reg.isNull() ? 0 : reg.toInteger()));
    check.open();
    if (check.isEmpty()) return std::nullopt;
    return check.field(kNome).asString();
}

void TFProdutos::setLowStockFlag() {
    // The low-stock flag follows the minimum typed here, against the quantity
    // stored now (a sale may have changed it since the product was loaded).
    Value reg = QryCad->field(kReg).value();
    double stock = 0;
    if (!reg.isNull()) {
        stock = tab_.connection()
                    .scalar(QStringLiteral("Select QtdEstoque From Produtos Where Reg = :Reg"),
                            {{QStringLiteral("Reg"), Value::integer(reg.toInteger())}})
                    .toNumber();
    } else {
        stock = QryCad->field(QStringLiteral("QtdEstoque")).asFloat();
    }
    const double minimum = QryCad->field(QStringLiteral("QtdEstoqMin")).asFloat();
    QryCad->field(QStringLiteral("EstoqMin")).setAsBoolean(belowMinimumStock(stock, minimum));
}

void TFProdutos::reloadList(const Value& reg) {
    reloadOnSameRow(*QryProdutos);
    if (!reg.isNull()) QryProdutos->locate(kReg, reg);
    updateCounter();
}

void TFProdutos::updateCounter() {
    counter_->setText(QString::number(QryProdutos->recordCount()));
}

void TFProdutos::FormClose() {
    editor_->close();
    QryCad->close();
    QryProdutos->close();
    QryFornec->close();
}

}  // namespace morven
