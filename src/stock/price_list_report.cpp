#include "price_list_report.h"

#include <QFont>

#include "column_listing.h"
#include "company_header.h"
#include "report.h"

namespace morven {

std::unique_ptr<Report> priceListReport(Dataset* products, Dataset* company) {
    auto report = std::make_unique<Report>(QStringLiteral("Lista de preços"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));
    Band& header = addCompanyHeader(*report, company, QStringLiteral("Lista de preços"));
    Band& titles = header.addChild();
    titles.setHeight(7).setBottomRule(0.2);
    report->setDataset(products);
    Band& detail = report->detail();
    detail.setHeight(5);
    const double width = report->bandWidth();
    ColumnListing columns(titles, detail, width);
    columns.add(QStringLiteral("Codigo"), QStringLiteral("Cod"), 0, 18)
        .add(QStringLiteral("Nome"), QStringLiteral("Nome"), 22, 120)
        .add(QStringLiteral("Unid"), QStringLiteral("Unid"), 146, 14)
        .add(QStringLiteral("Valor"), QStringLiteral("VrVenda"), 162, width - 162);
    columns.field(0).alignRight();
    columns.title(0).alignRight();
    columns.title(3).alignRight();
    columns.field(3).setFormat(QStringLiteral(",0.00")).alignRight();
    return report;
}

}  // namespace morven
