#include "customer_list_report.h"

#include <QFont>

#include "column_listing.h"
#include "company_header.h"
#include "report.h"

namespace morven {

std::unique_ptr<Report> customerListReport(Dataset* customers, Dataset* company) {
    auto report = std::make_unique<Report>(QStringLiteral("Clientes"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));

    Band& header = addCompanyHeader(*report, company, QStringLiteral("Clientes"));
    Band& titles = header.addChild();
    titles.setHeight(7).setBottomRule(0.2);
    report->setDataset(customers);
    Band& detail = report->detail();
    detail.setHeight(5);

    // Column starts from the left margin and widths, in millimetres.
    ColumnListing(titles, detail, report->bandWidth())
        .setTops(1.5, 0.5)
        .add(QStringLiteral("Nome"), QStringLiteral("Nome"), 0, 104)
        .add(QStringLiteral("Telefone"), QStringLiteral("Fone"), 106, 42)
        .add(QStringLiteral("Celular"), QStringLiteral("Celular"), 150);
    return report;
}

}  // namespace morven
