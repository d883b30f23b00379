#include "tf_clientes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "customer_list_report.h"
#include "data_error.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "query.h"
#include "record_editor.h"
#include "report.h"
#include "report_error.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

TFClientes::TFClientes(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FClientes"));
    setWindowTitle(QStringLiteral("Clientes"));

    // FormCreate: the lookups' lists, then the screen's own query.
    tab.TbBairro->open();
    tab.TbCidade->open();
    QryClientes = new Query(&tab.connection(),
                            {QStringLiteral("Select *"), QStringLiteral("From Clientes"),
                             QStringLiteral("Where Cod > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryClientes->setObjectName(QStringLiteral("QryClientes"));
    QryClientes->setDisplayFormat(QStringLiteral("Cod"), QStringLiteral("0000"));
    // A new customer is active; nothing else is defaulted. Set for every new
    // row, also the one typing into an empty list starts.
    QryClientes->onNewRecord = [](Dataset& d) {
        d.field(QStringLiteral("Ativo")).setAsBoolean(true);
    };
    dsQryClientes = new DataSource(QryClientes, this);
    QryClientes->open();

    buildControls();
    defineEditor();
}

void TFClientes::buildControls() {
    QLayout* bar = buildToolBar();
    QList<QWidget*> order;  // the Tab order: the form's boxes, then the list
    QWidget* form = buildForm(order);
    QLayout* list = buildList();
    order << grid_;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    auto* body = new QHBoxLayout;
    body->addWidget(form, 1);
    body->addLayout(list);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body, 1);
}

QLayout* TFClientes::buildToolBar() {
    ToolRow bar(this);
    ButNovo_ = bar.add("ButNovo", "Novo", ActionIcon::New, this, &TFClientes::ButNovoClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFClientes::ButCancelarClick);
    ButSalvar_ =
        bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFClientes::ButSalvarClick);
    bar.addSpacing(16);
    ToolButton1_ = bar.add("ToolButton1", "Imprimir a lista de clientes", ActionIcon::Print, this,
                           &TFClientes::ToolButton1Click);
    bar.addSpacing(16);
    bar.add("ToolButton2", "Sair", ActionIcon::Exit, this, &TFClientes::ToolButton2Click);
    bar.addStretch();
    return bar.layout();
}

QWidget* TFClientes::buildForm(QList<QWidget*>& tabOrder) {
    FormBuilder form(this, dsQryClientes, registry_);
    // The code is given by the database when the customer is stored.
    DBEdit* code = form.shownEdit("DBEdit1", "Cod", 70);
    name_ = form.edit("DBEdit2", "Nome");
    name_->setMinimumWidth(360);
    DBEdit* address = form.edit("DBEdit3", "Endereco");
    DBEdit* cep = form.edit("DBEdit4", "CEP", 120);
    DBEdit* cpf = form.edit("DBEdit5", "Cpf", 170);
    DBEdit* identity = form.edit("DBEdit6", "Identidade", 150);
    DBEdit* phone = form.edit("DBEdit7", "Fone", 170);
    DBEdit* mobile = form.edit("DBEdit8", "Celular", 170);
    DBEdit* email = form.edit("DBEdit9", "Email");
    DBLookupComboBox* district = form.lookup("DBLookupComboBox1", "CdBairro", tab_.dsBairro, 170);
    DBLookupComboBox* city = form.lookup("DBLookupComboBox2", "CdCidade", tab_.dsCidade, 170);
    DBDateEdit* registered = form.dateEdit("DBDateEdit1", "DataCadastro", 130);
    DBCheckBox* active = form.checkBox("DBCheckBox1", "Ativo", "Ativo");

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Cod"), 0, 0);
    g->addWidget(code, 0, 1, Qt::AlignLeft);
    g->addWidget(active, 0, 3, Qt::AlignRight);
    g->addWidget(form.label("Nome"), 1, 0);
    g->addWidget(name_, 1, 1, 1, 3);
    g->addWidget(form.label("Endereco"), 2, 0);
    g->addWidget(address, 2, 1, 1, 3);
    g->addWidget(form.plus("Label4", "Bairro +", screen::TFBairro), 3, 0);
    g->addWidget(district, 3, 1);
    g->addWidget(form.plus("Label5", "Cidade +", screen::TFCidade), 3, 2, Qt::AlignRight);
    g->addWidget(city, 3, 3);
    g->addWidget(form.label("CEP"), 4, 0);
    g->addWidget(cep, 4, 1, Qt::AlignLeft);
    g->addWidget(form.label("CPF / CNPJ"), 5, 0);
    g->addWidget(cpf, 5, 1, Qt::AlignLeft);
    g->addWidget(form.label("Identidade / Inscrição"), 5, 2, Qt::AlignRight);
    g->addWidget(identity, 5, 3, Qt::AlignLeft);
    g->addWidget(form.label("Fone"), 6, 0);
    g->addWidget(phone, 6, 1, Qt::AlignLeft);
    g->addWidget(form.label("Celular"), 6, 2, Qt::AlignRight);
    g->addWidget(mobile, 6, 3, Qt::AlignLeft);
    g->addWidget(form.label("Email"), 7, 0);
    g->addWidget(email, 7, 1, 1, 3);
    g->addWidget(form.label("DataCadastro"), 8, 0);
    g->addWidget(registered, 8, 1, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    g->setRowStretch(9, 1);
    tabOrder << name_ << address << district << city << cep << cpf << identity << phone << mobile
             << email << registered << active;
    return box;
}

QLayout* TFClientes::buildList() {
    FormBuilder form(this, dsQryClientes);
    grid_ =
        form.listGrid("DBGrid1", dsQryClientes,
                      {{"Cod", "Cod", 55, Qt::AlignRight}, {"Nome", "Nome", 240}}, QSize(320, 230));
    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator_->setDataSource(dsQryClientes);

    auto* list = new QVBoxLayout;
    list->addWidget(grid_, 1);
    list->addWidget(navigator_, 0, Qt::AlignLeft);
    return list;
}

void TFClientes::defineEditor() {
    editor_ = new RecordEditor(this, tab_.connection(), dsQryClientes);
    editor_->bindButtons(ButNovo_, ButCancelar_, ButSalvar_);
    // While a customer is inserted or edited nothing may move to another
    // customer (the grid, the navigator, the list's printout).
    editor_->enableWhileBrowsing({grid_, navigator_, ToolButton1_});
    editor_->setFirstBox(name_);  // a new customer is active (onNewRecord)
    // The list takes a saved customer to its place in name order, the
    // cursor staying on it; the customers stored elsewhere show up.
    refreshOn(tab_.notices(), {{{QryClientes}, {QStringLiteral("Clientes")}, {}, true}});
    connect(editor_, &RecordEditor::saveFailed, this, [this] {
        // The customer stays in insert or edit with its values.
        if (QryClientes->field(QStringLiteral("Nome")).asString().trimmed().isEmpty())
            name_->setFocus();
    });
}

void TFClientes::dsQryClientesDataChange() {
    editor_->updateState();
}

void TFClientes::ButNovoClick() {
    editor_->startNew();
}

void TFClientes::ButCancelarClick() {
    editor_->cancel();
}

void TFClientes::ButSalvarClick() {
    editor_->save();
}

void TFClientes::ToolButton1Click() {
    if (QryClientes->isEditing()) return;
    try {
        std::unique_ptr<Report> report = customerListReport(QryClientes, tab_.TbMorven);
        Dialogs::instance().preview(this, *report);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, e.text());
    }
}

void TFClientes::ToolButton2Click() {
    closeScreen();
}

void TFClientes::FormClose() {
    editor_->close();
    QryClientes->close();
}

}  // namespace morven
