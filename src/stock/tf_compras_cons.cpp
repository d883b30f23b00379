/*
 * Builds a screen that lists purchases with their supplier data and, under them, the items of the
 * current purchase. The constructor defines the datasets, opens them, and only then builds the
 * grids and moves to the last row. The item table follows the purchase table through a master
 * link, so moving in the upper grid changes the lower one. Both tables are read-only, and the
 * supplier and product names come from lookups into tables shared with the rest of the tab. The
 * report button prints from the same two tables that the grids show.
 */
#include "tf_compras_cons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_error.h"
#include "data_source.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "product_grid_style.h"
#include "product_search.h"
#include "purchase_report.h"
#include "query.h"
#include "report.h"
#include "report_error.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kMoney = QStringLiteral(",0.00");

// Makes a navigator limited to the move buttons and bound to the given source. The parent passed
// in owns it.
DBNavigator* navigatorOf(QWidget* parent, const char* name, DataSource* source) {
    auto* n = new DBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setVisibleButtons(DBNavigator::kMoveButtons);
    n->setDataSource(source);
    return n;
}

}  // namespace

TFComprasCons::TFComprasCons(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FComprasCons"));
    setWindowTitle(QStringLiteral("Compras: Consultas"));
    // These two tables belong to the tab and feed the lookups below. They are opened here, and
    // FormClose leaves them open.
    tab.TbCedente->open();
    tab.TbProdutos->open();

    Connection* c = &tab.connection();
    QryProdutos = new Query(c, product_search::lines(), this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    TbCompras = new Table(c, QStringLiteral("Compras"), this);
    TbCompras->setObjectName(QStringLiteral("TbCompras"));
    // Sorting by Data is what lets the constructor reach the latest purchase by going to the last
    // row.
    TbCompras->setSort(QStringLiteral("Data"));
    TbCompras->setReadOnly(true);
    TbCompras->setDisplayFormat(kCod, QStringLiteral("00000"));
    TbCompras->setDisplayFormat(QStringLiteral("Valor"), kMoney);
    // Three lookups share one key: CdCedente of the purchase is matched with Cod of the supplier
    // table, and each returns another column of that supplier.
    TbCompras->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, kNome, 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Contato"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, QStringLiteral("Contato"), 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Fone"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, QStringLiteral("Fone"), 30);
    TbComprasItens = new Table(c, QStringLiteral("ComprasItens"), this);
    TbComprasItens->setObjectName(QStringLiteral("TbComprasItens"));
    TbComprasItens->setReadOnly(true);
    // Links Cod of the current purchase to CdCompra of the items.
    TbComprasItens->setMaster(TbCompras, kCod, QStringLiteral("CdCompra"));
    TbComprasItens->setMasterRowsOnly(true);  // ten years of items: the current purchase's
    // The name and the code of an item both start from CdItem matched with Reg, but the name comes
    // from this screen's product query and the code from the shared product table.
    TbComprasItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                   QryProdutos, QStringLiteral("Reg"), kNome, 50);
    TbComprasItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                   tab.TbProdutos, QStringLiteral("Reg"), kCod);
    for (const char* f : {"Qtd", "VrUnit", "VrTotal", "VrVenda", "VrMin"})
        TbComprasItens->setDisplayFormat(QString::fromLatin1(f), kMoney);
    dsCompras = new DataSource(TbCompras, this);
    dsComprasItens = new DataSource(TbComprasItens, this);

    TbCompras->open();
    TbComprasItens->open();
    QryProdutos->open();
    buildControls();
    // Runs after buildControls, so the grids are already bound when the current row moves to the
    // end.
    TbCompras->last();  // the most recent purchase
    refreshOn(
        tab.notices(),
        {// A purchase entered or concluded on the purchases screen, here
         // or elsewhere, with its items; the current one stays current.
         {{TbCompras, TbComprasItens}, {QStringLiteral("Compras"), QStringLiteral("ComprasItens")}},
         // The names and codes the items show.
         {{QryProdutos}, {QStringLiteral("Produtos")}}});
}

void TFComprasCons::buildControls() {
    FormBuilder form(this, nullptr);
    // Columns are bound by field name, so For_necedor must match the lookup field defined in the
    // constructor.
    purchases_ = form.listGrid("DBGrid1", dsCompras,
                               {{"Cod", "Cod", 60, Qt::AlignCenter},
                                {"Doc", "Doc", 100},
                                {"Data", "Data", 90},
                                {"For_necedor", "Fornecedor", 260},
                                {"Valor", "Valor", 100, Qt::AlignRight}},
                               QSize(720, 200));
    items_ = purchaseItemsGrid(form, "DBGrid2", dsComprasItens, 230, 60);
    items_->setMinimumHeight(180);

    auto* report = new QPushButton(QStringLiteral("Relatório"), this);
    report->setObjectName(QStringLiteral("Button1"));
    connect(report, &QPushButton::clicked, this, &TFComprasCons::Button1Click);

    auto* layout = new QVBoxLayout(this);
    // Both grids have stretch 1 and share the spare height; the navigators and the footer keep
    // their own.
    layout->addWidget(purchases_, 1);
    layout->addWidget(navigatorOf(this, "DBNavigator1", dsCompras), 0, Qt::AlignLeft);
    layout->addWidget(items_, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigatorOf(this, "DBNavigator2", dsComprasItens));
    foot->addStretch();
    foot->addWidget(report);
    layout->addLayout(foot);
}

// Builds the report from the item and purchase tables and previews it. The report is owned here
// and lives until preview returns. A report error carries UTF-8 text, while a data error supplies
// its own full text, hence two handlers.
void TFComprasCons::Button1Click() {
    try {
        std::unique_ptr<Report> report = purchaseReport(TbComprasItens, TbCompras, tab_.TbMorven);
        Dialogs::instance().preview(this, *report);
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, QString::fromUtf8(e.what()));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

// Closes the detail table before its master, then the product query. The shared supplier and
// product tables stay open.
void TFComprasCons::FormClose() {
    TbComprasItens->close();
    TbCompras->close();
    QryProdutos->close();
}

}  // namespace morven
