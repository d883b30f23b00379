#include "tf_consignado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include "command_runner.h"
#include "consignment.h"
#include "consignment_commands.h"
#include "consignment_report.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_date_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "query.h"
#include "report.h"
#include "report_error.h"
#include "state_binder.h"
#include "tab.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kMoney = QStringLiteral(",0.00");
// The queries of the screen select their rows in their third line.
constexpr int kWhereLine = 2;

bool isEmptyKey(const Value& v) {
    return v.isNull() || v.toInteger() == 0;
}

}  // namespace

TFConsignado::TFConsignado(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FConsignado"));
    setWindowTitle(QStringLiteral("Consignado"));
    // FormCreate: the shared staff and product tables, the filter lists, then
    // the list as "Listar" makes it.
    tab.TbVendedor->open();
    tab.TbProdutos->open();
    defineDatasets();
    QrColab->open();
    QrProduto->open();
    buildControls();
    JvBtnList1Click();
    dsConsigColabDataChange();
    refreshOn(tab.notices(),
              {// The listed consignments with their filter, and the items of the
               // current one.
               {{QrConsigColab, QrConsigItem},
                {QStringLiteral("ConsigColab"), QStringLiteral("ConsigItem")}},
               {{QrColab}, {QStringLiteral("Vendedor")}},
               {{QrProduto}, {QStringLiteral("Produtos")}}});
}

void TFConsignado::defineDatasets() {
    Connection* c = &tab_.connection();
    QrConsigColab =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From ConsigColab"),
                   QStringLiteral("Where Cod = 0"), QStringLiteral("Order by DataCad, Cod")},
                  this);
    QrConsigColab->setObjectName(QStringLiteral("QrConsigColab"));
    QrConsigColab->addLookupField(QStringLiteral("_Colab"), QStringLiteral("CdColab"),
                                  tab_.TbVendedor, kCod, kNome, 50);
    QrConsigColab->setDisplayFormat(QStringLiteral("ValorTot"), kMoney);
    QrConsigColab->onNewRecord = [](Dataset& d) {
        d.field(QStringLiteral("DataCad")).setAsDateTime(Dates::make(Dates::today()));
        d.field(QStringLiteral("Concluido")).setAsBoolean(false);
    };
    QrConsigColab->afterScroll = [this](Dataset&) { loadItemsOfCurrent(); };

    QrConsigItem = new Query(c,
                             {QStringLiteral("Select * "), QStringLiteral("From ConsigItem"),
                              QStringLiteral("Where CdConsig = -7")},
                             this);
    QrConsigItem->setObjectName(QStringLiteral("QrConsigItem"));
    QrConsigItem->addLookupField(QStringLiteral("_Prod"), QStringLiteral("CdProduto"),
                                 tab_.TbProdutos, QStringLiteral("Reg"), kNome, 50);
    for (const char* f : {"QtdConsig", "QtdDevol", "ValorUnit", "ValorTot"})
        QrConsigItem->setDisplayFormat(QString::fromLatin1(f), kMoney);
    QrConsigItem->onNewRecord = [this](Dataset& d) {
        d.field(QStringLiteral("CdConsig")).setValue(QrConsigColab->field(kCod).value());
    };

    QrColab = new Query(c,
                        {QStringLiteral("Select Cod, Nome"), QStringLiteral("From Vendedor"),
                         QStringLiteral("Where Ativo = True"), QStringLiteral("Order by Nome")},
                        this);
    QrColab->setObjectName(QStringLiteral("QrColab"));
    QrProduto = new Query(c,
                          {QStringLiteral("Select Reg, Cod, Nome, VrVenda From Produtos Where "
                                          "Ativo = True Order by Nome")},
                          this);
    QrProduto->setObjectName(QStringLiteral("QrProduto"));
    dsConsigColab = new DataSource(QrConsigColab, this);
    dsConsigItem = new DataSource(QrConsigItem, this);
    dsColab = new DataSource(QrColab, this);
    dsProduto = new DataSource(QrProduto, this);
}

void TFConsignado::loadItems(const QString& condition) {
    QrConsigItem->close();
    QrConsigItem->setSqlLine(kWhereLine, QStringLiteral("Where CdConsig = ") + condition);
    QrConsigItem->open();
}

void TFConsignado::loadItemsOfCurrent() {
    if (QrConsigColab->state() == Dataset::State::Insert) return;
    const Value cod = QrConsigColab->isEmpty() ? Value() : QrConsigColab->field(kCod).value();
    try {
        loadItems(cod.isNull() ? QStringLiteral("-7") : QString::number(cod.toInteger()));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFConsignado::JvBtnList1Click() {
    if (!DataValida(start_->text())) {
        start_->setFocus();
        Dialogs::instance().message(this, QStringLiteral("Data Inicial Inválida !"));
        return;
    }
    if (!DataValida(end_->text())) {
        end_->setFocus();
        Dialogs::instance().message(this, QStringLiteral("Data Final Inválida !"));
        return;
    }
    if (start_->date() > end_->date()) {
        start_->setFocus();
        Dialogs::instance().message(this, QStringLiteral("Data Inicial maior que Data Final !"));
        return;
    }
    static const char* const fields[] = {"DataCad", "DataAcerto", "DataPagto"};
    QString line = QStringLiteral("Where ") +
                   QString::fromLatin1(fields[std::max(0, dateField_->currentIndex())]) +
                   QStringLiteral(" Between ") + DataSql(start_->date()) + QStringLiteral(" and ") +
                   DataSql(end_->date());
    if (!staff_->keyValue().isNull())
        line += QStringLiteral(" and CdColab = ") + QString::number(staff_->keyValue().toInteger());
    if (status_->currentIndex() == 0)
        line += QStringLiteral(" and Concluido = False");
    else if (status_->currentIndex() == 1)
        line += QStringLiteral(" and Concluido = True");
    try {
        QrConsigColab->close();
        QrConsigColab->setSqlLine(kWhereLine, line);
        QrConsigColab->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFConsignado::CheckBox1Click() {
    try {
        QrColab->close();
        QrColab->setSqlLine(kWhereLine, activeStaff_->isChecked()
                                            ? QStringLiteral("Where Ativo = True")
                                            : QStringLiteral("Where Ativo = False"));
        QrColab->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFConsignado::JvDBGrid1DblClick() {
    pages_->setCurrentIndex(1);
    JvBtnEdit1Click();
}

void TFConsignado::JvDBGrid2DblClick() {
    if (QrConsigItem->isEmpty()) return;
    pages_->setCurrentIndex(1);
    product_->setFocus();
    try {
        QrConsigItem->edit();
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    lock(Panel1_, Panel2_, true);
}

void TFConsignado::lock(QWidget* a, QWidget* b, bool locked) {
    a->setEnabled(!locked);
    b->setEnabled(!locked);
}

void TFConsignado::JvBtnNew1Click() {
    pages_->setCurrentIndex(1);
    date_->setFocus();
    try {
        QrConsigColab->append();
        loadItems(QStringLiteral("-7"));
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    lock(Panel1_, Panel3_, true);
}

void TFConsignado::JvBtnEdit1Click() {
    if (QrConsigColab->isEmpty()) return;
    date_->setFocus();
    try {
        QrConsigColab->edit();
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    lock(Panel1_, Panel3_, true);
}

void TFConsignado::JvBtnPost1Click() {
    if (!QrConsigColab->isEditing()) return;
    if (QrConsigColab->field(QStringLiteral("DataCad")).isNull()) {
        Dialogs::instance().message(this, QStringLiteral("Preencha o Campo Data!"));
        date_->setFocus();
        return;
    }
    if (isEmptyKey(QrConsigColab->field(QStringLiteral("CdColab")).value())) {
        Dialogs::instance().message(this, QStringLiteral("Preencha o Campo Colaborador!"));
        colab_->setFocus();
        return;
    }
    const bool inserted = QrConsigColab->state() == Dataset::State::Insert;
    try {
        QrConsigColab->field(QStringLiteral("Concluido"))
            .setAsBoolean(!QrConsigColab->field(QStringLiteral("DataPagto")).isNull());
        QrConsigColab->post();
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    lock(Panel1_, Panel3_, false);
    if (inserted) loadItemsOfCurrent();
}

void TFConsignado::JvBtnCancel1Click() {
    QrConsigColab->cancel();
    lock(Panel1_, Panel3_, false);
    loadItemsOfCurrent();
}

void TFConsignado::JvBtnDelete1Click() {
    if (QrConsigColab->isEmpty()) return;
    const std::int64_t cod = QrConsigColab->field(kCod).value().toInteger();
    try {
        if (consignmentHasItems(tab_.connection(), cod)) {
            Dialogs::instance().message(this, ConsignmentRemoval::hasItemsText());
            return;
        }
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    if (!Dialogs::instance().warning(
            this, QStringLiteral("Tem certeza que deseja remover este cadastro ?")))
        return;
    ConsignmentRemoval removal(tab_.connection(), cod);
    removal.touching(*QrConsigColab);
    if (runCommand(this, removal, RefusalBox::Message).done()) JvBtnList1Click();
}

void TFConsignado::JvBtnNew2Click() {
    if (QrConsigColab->isEmpty() || QrConsigColab->isEditing()) return;
    product_->setFocus();
    try {
        QrConsigItem->append();
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    lock(Panel1_, Panel2_, true);
}

void TFConsignado::JvBtnPost2Click() {
    if (!QrConsigItem->isEditing()) return;
    const Value reg = QrConsigItem->field(QStringLiteral("CdProduto")).value();
    if (isEmptyKey(reg)) {
        Dialogs::instance().message(this, QStringLiteral("Selecione um Item !"));
        product_->setFocus();
        return;
    }
    const Money handed = QrConsigItem->field(QStringLiteral("QtdConsig")).asMoney();
    const Money back = QrConsigItem->field(QStringLiteral("QtdDevol")).asMoney();
    if (handed <= Money()) {
        Dialogs::instance().message(this, QStringLiteral("A quantidade deve ser maior que Zero !"));
        qtdConsig_->setFocus();
        return;
    }
    if (back > handed) {
        qtdDevol_->setFocus();
        Dialogs::instance().message(
            this, QStringLiteral("O valor de Devolução não pode ser maior que Retirada"));
        return;
    }
    try {
        Field unit = QrConsigItem->field(QStringLiteral("ValorUnit"));
        if (unit.isNull() || unit.asMoney() <= Money()) {
            // The product's sale price, as stored now.
            const Value price = tab_.connection().scalar(
                QStringLiteral("Select VrVenda From Produtos Where Reg = :Reg"),
                {{QStringLiteral("Reg"), reg}});
            unit.setAsMoney(price.toMoney());
        }
        QrConsigItem->field(QStringLiteral("ValorTot"))
            .setAsMoney(consignmentItemTotal(handed, back, unit.asMoney()));
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    ConsignmentItemStore store(tab_.connection(), *QrConsigItem,
                               QrConsigColab->field(kCod).value().toInteger());
    store.touching(*QrConsigColab);
    runItemCommand(store);
}

void TFConsignado::runItemCommand(Command& command) {
    if (runCommand(this, command).done()) lock(Panel1_, Panel2_, false);
}

void TFConsignado::JvBtnCancel2Click() {
    QrConsigItem->cancel();
    lock(Panel1_, Panel2_, false);
}

void TFConsignado::JvBtnDelete2Click() {
    if (QrConsigColab->isEmpty()) return;
    const bool yes = !QrConsigItem->isEmpty() &&
                     Dialogs::instance().warning(
                         this, QStringLiteral("Tem certeza que deseja remover este cadastro ?"));
    // Either way the items are read again and the total recomputed.
    const std::int64_t header = QrConsigColab->field(kCod).value().toInteger();
    if (!yes) {
        ConsignmentTotalRecompute total(tab_.connection(), header);
        total.touching(*QrConsigColab).touching(*QrConsigItem);
        runItemCommand(total);
        return;
    }
    ConsignmentItemRemoval removal(tab_.connection(), header,
                                   QrConsigItem->field(kCod).value().toInteger());
    removal.touching(*QrConsigColab);
    runItemCommand(removal);
}

void TFConsignado::dsConsigColabDataChange() {
    headerState_->update();
    itemState_->update();
}

QString TFConsignado::description() const {
    const QString staff = staff_->keyValue().isNull()
                              ? QStringLiteral(" / Todos Colaboradores ")
                              : QStringLiteral(" / Colab.: ") + staff_->text();
    return QStringLiteral("Data: ") + start_->text() + QStringLiteral(" / ") + end_->text() +
           staff + QStringLiteral(" / Status: ") + status_->currentText() + QStringLiteral(" / ") +
           dateField_->currentText();
}

void TFConsignado::print(bool withItems) {
    // The items of each consignment are read into a query of the printout,
    // so that the screen's own item list stays as it is.
    Query items(&tab_.connection(), {QStringLiteral("Select * "), QStringLiteral("From ConsigItem"),
                                     QStringLiteral("Where CdConsig = -7")});
    items.addLookupField(QStringLiteral("_Prod"), QStringLiteral("CdProduto"), tab_.TbProdutos,
                         QStringLiteral("Reg"), kNome, 50);
    items.setDisplayFormat(QStringLiteral("ValorTot"), kMoney);
    auto load = [this, &items] {
        items.close();
        const Value cod = QrConsigColab->field(kCod).value();
        items.setSqlLine(kWhereLine, QStringLiteral("Where CdConsig = ") +
                                         QString::number(cod.isNull() ? -7 : cod.toInteger()));
        items.open();
    };
    try {
        std::unique_ptr<Report> report = consignmentReport(
            QrConsigColab, withItems ? &items : nullptr, load, tab_.TbMorven, description());
        Dialogs::instance().preview(this, *report);
    } catch (const ReportError& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFConsignado::ListaBase1Click() {
    print(false);
}

void TFConsignado::ListacomItens1Click() {
    print(true);
}

bool TFConsignado::previewKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7 && staff_->hasFocus()) {
        staff_->clear();
        return true;
    }
    return false;
}

void TFConsignado::showError(const QString& text) {
    Dialogs::instance().error(this, text);
}

void TFConsignado::FormClose() {
    QrConsigItem->close();
    QrConsigColab->close();
    QrColab->close();
    QrProduto->close();
}

}  // namespace morven
