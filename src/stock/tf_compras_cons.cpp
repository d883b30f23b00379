#include "tf_compras_cons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_error.h"
#include "data_source.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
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
    tab.TbCedente->open();
    tab.TbProdutos->open();

    Connection* c = &tab.connection();
    QryProdutos = new Query(c,
                            {QStringLiteral("Select *"), QStringLiteral("From Produtos"),
                             QStringLiteral("Where Reg > 0"), QStringLiteral("Order by Nome")},
                            this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    TbCompras = new Table(c, QStringLiteral("Compras"), this);
    TbCompras->setObjectName(QStringLiteral("TbCompras"));
    TbCompras->setSort(QStringLiteral("Data"));
    TbCompras->setReadOnly(true);
    TbCompras->setDisplayFormat(kCod, QStringLiteral("00000"));
    TbCompras->setDisplayFormat(QStringLiteral("Valor"), kMoney);
    TbCompras->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, kNome, 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Contato"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, QStringLiteral("Contato"), 50);
    TbCompras->addLookupField(QStringLiteral("Fornec_Fone"), QStringLiteral("CdCedente"),
                              tab.TbCedente, kCod, QStringLiteral("Fone"), 30);
    TbComprasItens = new Table(c, QStringLiteral("ComprasItens"), this);
    TbComprasItens->setObjectName(QStringLiteral("TbComprasItens"));
    TbComprasItens->setReadOnly(true);
    TbComprasItens->setMaster(TbCompras, kCod, QStringLiteral("CdCompra"));
    TbComprasItens->setMasterRowsOnly(true);  // ten years of items: the current purchase's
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
    purchases_ = new DBGrid(this);
    purchases_->setObjectName(QStringLiteral("DBGrid1"));
    purchases_->setDataSource(dsCompras);
    purchases_->addColumn(kCod, QStringLiteral("Cod"), 60, Qt::AlignCenter);
    purchases_->addColumn(QStringLiteral("Doc"), QStringLiteral("Doc"), 100);
    purchases_->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 90);
    purchases_->addColumn(QStringLiteral("For_necedor"), QStringLiteral("Fornecedor"), 260);
    purchases_->addColumn(QStringLiteral("Valor"), QStringLiteral("Valor"), 100, Qt::AlignRight);
    purchases_->setReadOnly(true);
    purchases_->setRowSelect(true);
    purchases_->horizontalHeader()->setStretchLastSection(true);
    purchases_->setMinimumSize(720, 200);

    items_ = new DBGrid(this);
    items_->setObjectName(QStringLiteral("DBGrid2"));
    items_->setDataSource(dsComprasItens);
    items_->addColumn(QStringLiteral("Cod_Prod"), QStringLiteral("Cod"), 60, Qt::AlignRight);
    items_->addColumn(QStringLiteral("Nome_Item"), QStringLiteral("Produto"), 230);
    const QColor cost(234, 255, 245), price(255, 244, 234);
    const std::pair<const char*, const char*> columns[] = {{"Qtd", "Qtd"},
                                                           {"VrUnit", "Valor Unitario"},
                                                           {"VrTotal", "Valor Total"},
                                                           {"VrVenda", "Valor Venda"},
                                                           {"VrMin", "Valor Minimo"}};
    int n = 0;
    for (auto [field, title] : columns) {
        const int col = items_->addColumn(QString::fromLatin1(field), QString::fromLatin1(title),
                                          n == 0 ? 60 : 90, Qt::AlignRight);
        items_->setColumnBackground(col, n < 3 ? cost : price);
        ++n;
    }
    items_->setReadOnly(true);
    items_->setRowSelect(true);
    items_->setMinimumHeight(180);

    auto* report = new QPushButton(QStringLiteral("Relatório"), this);
    report->setObjectName(QStringLiteral("Button1"));
    connect(report, &QPushButton::clicked, this, &TFComprasCons::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(purchases_, 1);
    layout->addWidget(navigatorOf(this, "DBNavigator1", dsCompras), 0, Qt::AlignLeft);
    layout->addWidget(items_, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigatorOf(this, "DBNavigator2", dsComprasItens));
    foot->addStretch();
    foot->addWidget(report);
    layout->addLayout(foot);
}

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

void TFComprasCons::FormClose() {
    TbComprasItens->close();
    TbCompras->close();
    QryProdutos->close();
}

}  // namespace morven
