// The four tabs of the contact book: the record view, the general search,
// the search by activity and the list.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "contact_search.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_masked_date_time_edit.h"
#include "db_memo.h"
#include "form_builder.h"
#include "input_exits.h"
#include "query.h"
#include "screen_keys.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "table.h"
#include "tf_contatos.h"
#include "typed_text.h"

namespace morven {

namespace {

QLineEdit* counterBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(70);
    box->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; }"));
    return box;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

QWidget* TFContatos::buildRecordTab() {
    auto* page = new QWidget(this);
    FormBuilder form(page, dsContatos, registry_);
    auto* g = new QGridLayout;
    QList<QWidget*> order;
    int row = addIdentityRows(g, form, page, order);
    row = addAddressRows(g, form, page, row, order);
    row = addReachRows(g, form, page, row, order);
    g->setColumnStretch(3, 1);
    g->setRowStretch(row, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(g);
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    return page;
}

// The name picker and the counter, the code, name, activity and contact person.
int TFContatos::addIdentityRows(QGridLayout* g, FormBuilder& form, QWidget* page,
                                QList<QWidget*>& order) {
    DBLookupPesq_ = new DBLookupComboBox(page);
    DBLookupPesq_->setObjectName(QStringLiteral("DBLookupPesq"));
    DBLookupPesq_->setListSource(dsContatos);
    DBLookupPesq_->setKeyField(QStringLiteral("Cod"));
    DBLookupPesq_->setListField(QStringLiteral("Nome"));
    DBLookupPesq_->setDropDownRows(21);
    onEnter(DBLookupPesq_, [this] { DBLookupPesqEnter(); });
    onExit(DBLookupPesq_, [this] { DBLookupPesqExit(); });
    DBEdit* code = form.shownEdit("DBEdit1", "Cod", 70);
    EditNome_ = form.edit("EditNome", "Nome");
    DBLookupComboBox* activity =
        form.lookup("DBLookupComboBox1", "CdAtividade", tab_.dsContatosAtiv, 220);
    DBEdit* person = form.edit("DBEdit3", "Contato");
    recordCounter_ = counterBox(page, "EditCont");
    Label16_ = new QLabel(QStringLiteral("Atividade +"), page);
    Label16_->setObjectName(QStringLiteral("Label16"));
    Label16_->setCursor(Qt::PointingHandCursor);
    Label16_->setStyleSheet(QStringLiteral("color: #1d5c9c;"));
    onClick(Label16_, [this] { Label16Click(); });

    g->addWidget(form.label("Pesquisa"), 0, 0);
    g->addWidget(DBLookupPesq_, 0, 1, 1, 2);
    g->addWidget(recordCounter_, 0, 3, Qt::AlignRight);
    g->addWidget(form.label("Cod"), 1, 0);
    g->addWidget(code, 1, 1, Qt::AlignLeft);
    g->addWidget(form.label("Nome"), 2, 0);
    g->addWidget(EditNome_, 2, 1, 1, 3);
    g->addWidget(Label16_, 3, 0);
    g->addWidget(activity, 3, 1, Qt::AlignLeft);
    g->addWidget(form.label("Contato"), 4, 0);
    g->addWidget(person, 4, 1, 1, 3);
    order << DBLookupPesq_ << EditNome_ << activity << person;
    return 5;
}

// The address: street, district, city with its state, postal code.
int TFContatos::addAddressRows(QGridLayout* g, FormBuilder& form, QWidget* page, int row,
                               QList<QWidget*>& order) {
    DBEdit* address = form.edit("DBEdit4", "Endereco");
    auto* districtList = new DataSource(QryBairro, page);
    auto* cityList = new DataSource(QryCidade, page);
    DBLookupComboBox* district = form.lookup("DBLookupComboBox3", "CdBairro", districtList, 200);
    DBLookupComboBox* city = form.lookup("DBLookupComboBox4", "CdCidade", cityList, 200);
    DBEdit* state = form.shownEdit("DBEdit5", "U_F", 50);
    state->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffe1; }"));
    DBEdit* cep = form.edit("DBEdit6", "Cep", 110);

    g->addWidget(form.label("Endereco"), row, 0);
    g->addWidget(address, row++, 1, 1, 3);
    g->addWidget(form.plus("Label5", "Bairro +", screen::TFBairro), row, 0);
    g->addWidget(district, row, 1);
    g->addWidget(form.plus("Label6", "Cidade +", screen::TFCidade), row, 2, Qt::AlignRight);
    auto* cityLine = new QHBoxLayout;
    cityLine->addWidget(city, 1);
    cityLine->addWidget(form.label("UF"));
    cityLine->addWidget(state);
    g->addLayout(cityLine, row++, 3);
    g->addWidget(form.label("CEP"), row, 0);
    g->addWidget(cep, row++, 1, Qt::AlignLeft);
    order << address << district << city << cep;
    return row;
}

// How to reach the contact: phones, e-mail, home page, services, notes, and
// when the contact was registered.
int TFContatos::addReachRows(QGridLayout* g, FormBuilder& form, QWidget* page, int row,
                             QList<QWidget*>& order) {
    DBEdit* phone1 = form.edit("DBEdit7", "Fone1", 140);
    DBEdit* phone2 = form.edit("DBEdit8", "Fone2", 140);
    DBEdit* mobile = form.edit("DBEdit9", "Celular", 140);
    DBEdit* email = form.edit("DBEdit10", "Email");
    DBEdit* homePage = form.edit("DBEdit11", "HomePage");
    DBEdit* services = form.edit("DBEdit12", "Servicos");
    auto* notes = new DBMemo(page);
    notes->setObjectName(QStringLiteral("DBMemo1"));
    notes->setDataSource(dsContatos);
    notes->setDataField(QStringLiteral("Obs"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Five lines: the record tab fits the main window with the rest of the form.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 5 + 2 * notes->frameWidth() + 8);
    ScreenKeys::setEnterIsNewline(notes);
    auto* registered = new DBMaskedDateTimeEdit(page);
    registered->setObjectName(QStringLiteral("DBDateTimeEdit1"));
    registered->setDataSource(dsContatos);
    registered->setDataField(QStringLiteral("DataCadastro"));
    registered->setFixedWidth(150);

    // The three phones on one line.
    g->addWidget(form.label("Fone 1"), row, 0);
    g->addWidget(phone1, row, 1, Qt::AlignLeft);
    g->addWidget(form.label("Fone 2"), row, 2, Qt::AlignRight);
    auto* phones = new QHBoxLayout;
    phones->addWidget(phone2);
    phones->addSpacing(12);
    phones->addWidget(form.label("Celular"));
    phones->addWidget(mobile);
    phones->addStretch();
    g->addLayout(phones, row++, 3);
    g->addWidget(form.label("Email"), row, 0);
    g->addWidget(email, row++, 1, 1, 3);
    g->addWidget(form.label("HomePage"), row, 0);
    g->addWidget(homePage, row++, 1, 1, 3);
    g->addWidget(form.label("Serviços"), row, 0);
    g->addWidget(services, row++, 1, 1, 3);
    g->addWidget(form.label("Obs"), row, 0, Qt::AlignTop);
    g->addWidget(notes, row++, 1, 1, 3);
    g->addWidget(form.label("DataCadastro"), row, 0);
    g->addWidget(registered, row++, 1, Qt::AlignLeft);
    order << phone1 << phone2 << mobile << email << homePage << services << notes << registered;
    return row;
}

DBGrid* TFContatos::resultGrid(QWidget* parent, const char* name, Query* results) {
    FormBuilder form(parent, nullptr);
    return form.listGrid(name, new DataSource(results, parent),
                         {{"Cod", "Cod", 50},
                          {"Nome", "Nome", 220},
                          {"Contato", "Contato", 130},
                          {"Endereco", "Endereco", 200},
                          {"Cep", "Cep", 80},
                          {"Fone1", "Fone1", 100},
                          {"Fone2", "Fone2", 100},
                          {"Celular", "Celular", 100},
                          {"Email", "Email", 180},
                          {"HomePage", "HomePage", 160},
                          {"Servicos", "Servicos", 200},
                          {"Obs", "Obs", 200}},
                         QSize(640, 300));
}

QWidget* TFContatos::buildSearchTab() {
    auto* page = new QWidget(this);
    ComboBox1_ = new QComboBox(page);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1_->addItems(contactSearchFields());
    ComboBox1_->setCurrentIndex(0);
    Edit1_ = new QLineEdit(page);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setValidator(new UpperCaseValidator(Edit1_));
    Edit1_->setMinimumWidth(220);
    auto* modes = new QGroupBox(QStringLiteral(" Forma de Pesquisa "), page);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto* modeGrid = new QGridLayout(modes);
    const char* captions[] = {"Contenha", "Primeira Letra", "Última Letra", "Exatamente"};
    for (int i = 0; i < 4; ++i) {
        modes_[i] = new QRadioButton(QString::fromUtf8(captions[i]), modes);
        modes_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        modeGrid->addWidget(modes_[i], i / 2, i % 2);
    }
    modes_[0]->setChecked(true);
    QPushButton* search = pushButton(page, "BitBtn1", "Pesquisa");
    QPushButton* record = pushButton(page, "BitBtn2", "Cadastro");
    connect(search, &QPushButton::clicked, this, &TFContatos::BitBtn1Click);
    onSearch(Edit1_, [this] { BitBtn1Click(); });
    connect(record, &QPushButton::clicked, this, &TFContatos::BitBtn2Click);
    searchCounter_ = counterBox(page, "EditContPesq");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Campo"), page), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Texto"), page), 0, 1);
    top->addWidget(ComboBox1_, 1, 0);
    top->addWidget(Edit1_, 1, 1);
    top->addWidget(modes, 0, 2, 2, 1);
    top->addWidget(search, 1, 3);
    top->setColumnStretch(4, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(searchCounter_);
    bottom->addStretch();
    bottom->addWidget(record);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(resultGrid(page, "DBGrid1", QryPesq), 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TFContatos::buildActivityTab() {
    auto* page = new QWidget(this);
    FormBuilder form(page, nullptr);
    DBLookupComboBox2_ = form.lookup("DBLookupComboBox2", {}, tab_.dsContatosAtiv, 240);
    connect(DBLookupComboBox2_, &DBLookupComboBox::picked, this,
            &TFContatos::DBLookupComboBox2Click);
    QPushButton* record = pushButton(page, "Button1", "Cadastro");
    connect(record, &QPushButton::clicked, this, &TFContatos::Button1Click);
    activityCounter_ = counterBox(page, "EditContAtiv");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Atividades"), page));
    top->addWidget(DBLookupComboBox2_);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(activityCounter_);
    bottom->addStretch();
    bottom->addWidget(record);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(resultGrid(page, "DBGrid2", QryPesqAtiv), 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TFContatos::buildListTab() {
    auto* page = new QWidget(this);
    FormBuilder form(page, nullptr);
    listGrid_ =
        form.listGrid("DBGrid3", dsContatos, {{"Nome", "Nome", 320}, {"Contato", "Contato", 200}});
    QPushButton* record = pushButton(page, "Button2", "Cadastro");
    connect(record, &QPushButton::clicked, this, &TFContatos::Button2Click);
    listCounter_ = counterBox(page, "EditContLista");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(listCounter_);
    bottom->addStretch();
    bottom->addWidget(record);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(listGrid_, 1);
    layout->addLayout(bottom);
    return page;
}

}  // namespace morven
