#include "tf_contatos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "contact_list_report.h"
#include "contact_search.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "query.h"
#include "report.h"
#include "report_error.h"
#include "screen_registry.h"
#include "state_binder.h"
#include "tab.h"
#include "table.h"
#include "tf_contatos_ativ.h"
#include "tool_button.h"

namespace morven {

namespace {

// The searches select their contacts in the third line of their query.
constexpr int kWhereLine = 2;

}  // namespace

TFContatos::TFContatos(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FContatos"));
    setWindowTitle(QStringLiteral("Agenda de Contatos"));
    defineDatasets();

    ToolRow bar(this);
    bar.add("ToolButton2", "Relatório", ActionIcon::Print, this, &TFContatos::ToolButton2Click);
    bar.add("ToolButton3", "Sair", ActionIcon::Exit, this, &TFContatos::ToolButton3Click);
    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kAllButtons &
                                  ~DBNavigator::Buttons(DBNavigator::Refresh));
    navigator_->setDataSource(dsContatos);
    bar.addSpacing(16);
    bar.addWidget(navigator_);
    bar.addStretch();

    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildRecordTab(), QStringLiteral("Cadastro"));
    PageControl1_->addTab(buildSearchTab(), QStringLiteral("Consulta Geral"));
    PageControl1_->addTab(buildActivityTab(), QStringLiteral("Consulta por Atividades"));
    PageControl1_->addTab(buildListTab(), QStringLiteral("Lista"));
    for (int i = 0; i < 4; ++i)
        PageControl1_->widget(i)->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(PageControl1_, 1);

    // The name picker and the list move the current contact: only while it
    // is browsing.
    state_ = new StateBinder(dsContatos, {DBLookupPesq_, listGrid_}, {}, this);
    refreshOn(tab.notices(), {{{QryBairro}, {QStringLiteral("Bairro")}},
                              {{QryCidade}, {QStringLiteral("Cidade")}},
                              // The contacts saved elsewhere, with the state of their city;
                              // this screen's own saves count themselves (afterPost).
                              {{TbContatos},
                               {QStringLiteral("Contatos"), QStringLiteral("Cidade")},
                               [this] { updateCounters(); }},
                              // A search already made keeps its condition, and its results
                              // follow the contacts as stored, saved here too.
                              {{QryPesq, QryPesqAtiv},
                               {QStringLiteral("Contatos")},
                               [this] { updateResultCounters(); },
                               true}});
    updateCounters();
    dsContatosDataChange();
}

void TFContatos::defineDatasets() {
    Connection* c = &tab_.connection();
    QryBairro = new Query(c,
                          {QStringLiteral("Select *"), QStringLiteral("From Bairro"),
                           QStringLiteral("Order by Nome")},
                          this);
    QryCidade = new Query(c,
                          {QStringLiteral("Select *"), QStringLiteral("From Cidade"),
                           QStringLiteral("Order by Nome")},
                          this);
    TbContatos = new Table(c, QStringLiteral("Contatos"), this);
    TbContatos->setObjectName(QStringLiteral("TbContatos"));
    TbContatos->addLookupField(QStringLiteral("U_F"), QStringLiteral("CdCidade"), QryCidade,
                               QStringLiteral("Cod"), QStringLiteral("UF"));
    const QStringList searchLines = {QStringLiteral("Select *"), QStringLiteral("From Contatos"),
                                     QStringLiteral("Where Cod = 0"),
                                     QStringLiteral("Order by Nome")};
    QryPesq = new Query(c, searchLines, this);
    QryPesq->setObjectName(QStringLiteral("QryPesq"));
    QryPesqAtiv = new Query(c, searchLines, this);
    QryPesqAtiv->setObjectName(QStringLiteral("QryPesqAtiv"));
    for (Query* q : {QryPesq, QryPesqAtiv}) q->setReadOnly(true);
    dsContatos = new DataSource(TbContatos, this);

    TbContatos->beforeInsert = [this](Dataset&) {
        PageControl1_->setCurrentIndex(0);
        EditNome_->setFocus();
    };
    TbContatos->afterInsert = [](Dataset& d) {
        d.field(QStringLiteral("DataCadastro")).setAsDateTime(Dates::now());
    };
    TbContatos->afterPost = [this](Dataset&) { updateCounters(); };
    TbContatos->afterDelete = [this](Dataset&) { updateCounters(); };

    // FormCreate: the newest contact (the last one stored) stays current once
    // the list is put in name order.
    QryBairro->open();
    QryCidade->open();
    tab_.TbContatosAtiv->open();
    TbContatos->open();
    TbContatos->last();
    const Value newest =
        TbContatos->isEmpty() ? Value() : TbContatos->field(QStringLiteral("Cod")).value();
    TbContatos->setSort(QStringLiteral("Nome"));
    if (!newest.isNull()) TbContatos->locate(QStringLiteral("Cod"), newest);
}

void TFContatos::updateCounters() {
    const QString count = QString::number(TbContatos->recordCount());
    recordCounter_->setText(count);
    listCounter_->setText(count);
}

void TFContatos::updateResultCounters() {
    if (QryPesq->isActive()) searchCounter_->setText(QString::number(QryPesq->recordCount()));
    if (QryPesqAtiv->isActive())
        activityCounter_->setText(QString::number(QryPesqAtiv->recordCount()));
}

void TFContatos::dsContatosDataChange() {
    state_->update();
}

void TFContatos::DBLookupPesqEnter() {
    if (!TbContatos->isEmpty())
        DBLookupPesq_->setKeyValue(TbContatos->field(QStringLiteral("Cod")).value());
}

void TFContatos::DBLookupPesqExit() {
    DBLookupPesq_->clear();
}

void TFContatos::BitBtn1Click() {
    if (Edit1_->text().isEmpty()) return;
    ContactMatch match = ContactMatch::Contains;
    const ContactMatch byButton[] = {ContactMatch::Contains, ContactMatch::Begins,
                                     ContactMatch::Ends, ContactMatch::Word};
    for (int i = 0; i < 4; ++i)
        if (modes_[i]->isChecked()) match = byButton[i];
    const ContactSearchCondition condition =
        contactSearchCondition(ComboBox1_->currentText(), match, Edit1_->text());
    try {
        QryPesq->setSqlLine(kWhereLine, condition.line);
        for (const auto& [name, value] : condition.params) QryPesq->setParam(name, value);
        QryPesq->open();
        updateResultCounters();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFContatos::showRecordOf(Query* results) {
    if (results->isActive() && !results->isEmpty() && !TbContatos->isEditing())
        TbContatos->locate(QStringLiteral("Cod"), results->field(QStringLiteral("Cod")).value());
    PageControl1_->setCurrentIndex(0);
}

void TFContatos::BitBtn2Click() {
    showRecordOf(QryPesq);
}

void TFContatos::Button1Click() {
    showRecordOf(QryPesqAtiv);
}

void TFContatos::Button2Click() {
    PageControl1_->setCurrentIndex(0);
}

void TFContatos::DBLookupComboBox2Click() {
    const Value activity = DBLookupComboBox2_->keyValue();
    if (activity.isNull()) return;
    try {
        QryPesqAtiv->setSqlLine(kWhereLine,
                                QStringLiteral("Where CdAtividade = %1").arg(activity.toInteger()));
        QryPesqAtiv->open();
        updateResultCounters();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFContatos::Label16Click() {
    {
        TFContatosAtiv activities(tab_, this);
        activities.exec();
    }
    try {
        tab_.TbContatosAtiv->refresh();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFContatos::ToolButton2Click() {
    if (TbContatos->isEditing()) return;
    try {
        // The list prints in name order from the first contact; the current
        // contact stays current.
        const Value current =
            TbContatos->isEmpty() ? Value() : TbContatos->field(QStringLiteral("Cod")).value();
        std::unique_ptr<Report> report = contactListReport(TbContatos, tab_.TbMorven);
        Dialogs::instance().preview(this, *report);
        if (!current.isNull()) TbContatos->locate(QStringLiteral("Cod"), current);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, e.text());
    }
}

void TFContatos::ToolButton3Click() {
    closeScreen();
}

void TFContatos::FormClose() {
    TbContatos->close();
    QryPesq->close();
    QryPesqAtiv->close();
    QryBairro->close();
    QryCidade->close();
}

}  // namespace morven
