#include "tf_consignado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include "command.h"
#include "command_runner.h"
#include "consignment.h"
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
#include "tab.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kMoney = QStringLiteral(",0.00");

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
    connect(dsConsigColab, &DataSource::stateChanged, this, &TFConsignado::dsConsigColabDataChange);
    connect(dsConsigItem, &DataSource::stateChanged, this, &TFConsignado::dsConsigColabDataChange);
}

void TFConsignado::loadItems(const QString& condition) {
    QrConsigItem->close();
    QrConsigItem->setSqlLine(2, QStringLiteral("Where CdConsig = ") + condition);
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
        QrConsigColab->setSqlLine(2, line);
        QrConsigColab->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFConsignado::CheckBox1Click() {
    try {
        QrColab->close();
        QrColab->setSqlLine(2, activeStaff_->isChecked() ? QStringLiteral("Where Ativo = True")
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
    const Value cod = QrConsigColab->field(kCod).value();
    const QString hasItems =
        QStringLiteral("Existe Item(s) neste Consignado\nvocê deve remove-los antes de proceguir!");
    try {
        if (consignmentHasItems(tab_.connection(), cod.toInteger())) {
            Dialogs::instance().message(this, hasItems);
            return;
        }
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    if (!Dialogs::instance().warning(
            this, QStringLiteral("Tem certeza que deseja remover este cadastro ?")))
        return;
    Command removal(tab_.connection());
    Connection& connection = tab_.connection();
    // An item added meanwhile by another copy keeps the consignment.
    removal.checking([&connection, cod, hasItems] {
        return consignmentHasItems(connection, cod.toInteger()) ? hasItems : QString();
    });
    removal.doing([&connection, cod] { blankConsignment(connection, cod.toInteger()); });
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
            unit.setAsMoney(price.isNull() ? Money() : Money::fromUnits(price.toInteger()));
        }
        QrConsigItem->field(QStringLiteral("ValorTot"))
            .setAsMoney(consignmentItemTotal(handed, back, unit.asMoney()));
    } catch (const DataError& e) {
        showError(e.fullText());
        return;
    }
    runItemCommand(false);
}

void TFConsignado::runItemCommand(bool blankCurrent) {
    const Value header = QrConsigColab->field(kCod).value();
    const Value item = QrConsigItem->isEmpty() ? Value() : QrConsigItem->field(kCod).value();
    Connection& connection = tab_.connection();
    Command command(connection);
    if (blankCurrent) {
        if (!item.isNull())
            command.doing(
                [&connection, item] { blankConsignmentItem(connection, item.toInteger()); });
    } else {
        command.touching(*QrConsigItem);
        command.doing([this] { QrConsigItem->post(); });
    }
    // The consignment's total follows its items as stored.
    command.doing([&connection, header] { storeConsignmentTotal(connection, header.toInteger()); });
    command.touching(*QrConsigColab);
    if (!runCommand(this, command).done()) return;
    lock(Panel1_, Panel2_, false);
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
    if (!yes) {
        Command total(tab_.connection());
        Connection& connection = tab_.connection();
        const Value header = QrConsigColab->field(kCod).value();
        total.doing(
            [&connection, header] { storeConsignmentTotal(connection, header.toInteger()); });
        total.touching(*QrConsigColab).touching(*QrConsigItem);
        runCommand(this, total);
        return;
    }
    runItemCommand(true);
}

void TFConsignado::dsConsigColabDataChange() {
    if (!headerNew_) return;
    const bool headerBrowsing = !QrConsigColab->isEditing();
    const bool itemBrowsing = !QrConsigItem->isEditing();
    for (QPushButton* b : {headerNew_, headerEdit_, headerDelete_}) b->setEnabled(headerBrowsing);
    headerPost_->setEnabled(!headerBrowsing);
    headerCancel_->setEnabled(!headerBrowsing);
    itemNew_->setEnabled(itemBrowsing);
    itemDelete_->setEnabled(itemBrowsing);
    itemGrid_->setEnabled(headerBrowsing && itemBrowsing);
    itemPost_->setEnabled(!itemBrowsing);
    itemCancel_->setEnabled(!itemBrowsing);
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
        items.setSqlLine(2, QStringLiteral("Where CdConsig = ") +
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
