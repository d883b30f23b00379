#include "purchase_report.h"

#include <QFont>

#include "column_listing.h"
#include "company_header.h"
#include "report.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");
constexpr double kRow = 5;
constexpr double kNumberWidth = 24;
constexpr double kQtdX = 110, kValorX = 136, kSubTotalX = 162;

void addSupplier(Band& band, Dataset* purchase, double width) {
    band.setHeight(2 * kRow + 2).setBottomRule(0.3);
    band.addLabel({0, 1, 0, 0}, QStringLiteral("Fornec:"));
    band.addField({16, 1, width - 16, 0}, purchase, QStringLiteral("For_necedor"));
    band.addLabel({0, 1 + kRow, 0, 0}, QStringLiteral("Contato:"));
    band.addField({16, 1 + kRow, 100, 0}, purchase, QStringLiteral("Fornec_Contato"));
    band.addLabel({120, 1 + kRow, 0, 0}, QStringLiteral("Tel:"));
    band.addField({130, 1 + kRow, width - 130, 0}, purchase, QStringLiteral("Fornec_Fone"));
}

}  // namespace

std::unique_ptr<Report> purchaseReport(Dataset* items, Dataset* purchase, Dataset* company) {
    auto report = std::make_unique<Report>(QStringLiteral("Orçamento"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));
    const double width = report->bandWidth();

    Band& header = addCompanyHeader(*report, company, QStringLiteral("Pedido"));
    addSupplier(header.addChild(), purchase, width);
    Band& titles = header.addChild();
    titles.setHeight(kRow + 2).setBottomRule(0.2);
    report->setDataset(items);
    Band& detail = report->detail();
    detail.setHeight(kRow);

    ColumnListing columns(titles, detail, width);
    columns.add(QStringLiteral("Cod"), QStringLiteral("Cod_Prod"), 0, 18)
        .add(QStringLiteral("Produto"), QStringLiteral("Nome_Item"), 20, kQtdX - 21)
        .add(QStringLiteral("Qtd"), QStringLiteral("Qtd"), kQtdX, kNumberWidth)
        .add(QStringLiteral("Valor"), QStringLiteral("VrUnit"), kValorX, kNumberWidth)
        .add(QStringLiteral("SubTotal"), QStringLiteral("VrTotal"), kSubTotalX, width - kSubTotalX);
    for (int c = 2; c <= 4; ++c) {
        columns.title(c).alignRight();
        columns.field(c).setFormat(kMoney).alignRight();
    }

    Band& summary = report->summary();
    summary.setHeight(kRow + 3).setTopRule(0.3);
    summary.addLabel({kValorX, 1.5, 0, 0}, QStringLiteral("TOTAL:")).setBold(true);
    Total& total = detail.sum(QStringLiteral("VrTotal"));
    summary.addTotal({kSubTotalX, 1.5, width - kSubTotalX, 0}, total)
        .setFormat(kMoney)
        .alignRight()
        .setBold(true);
    return report;
}

}  // namespace morven
