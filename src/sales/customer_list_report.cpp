#include "customer_list_report.h"

#include <QFont>

#include "company_header.h"
#include "report.h"

namespace morven {

namespace {

// Column starts from the left margin, in millimetres.
constexpr double kNameX = 0;
constexpr double kPhoneX = 106;
constexpr double kMobileX = 150;
constexpr double kLine = 5;

}  // namespace

std::unique_ptr<Report> customerListReport(Dataset* customers, Dataset* company) {
    auto report = std::make_unique<Report>(QStringLiteral("Clientes"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));

    Band& header = addCompanyHeader(*report, company, QStringLiteral("Clientes"));
    Band& titles = header.addChild();
    titles.setHeight(7).setBottomRule(0.2);
    titles.addLabel({kNameX, 1.5, kPhoneX - kNameX - 2, 0}, QStringLiteral("Nome")).setBold();
    titles.addLabel({kPhoneX, 1.5, kMobileX - kPhoneX - 2, 0}, QStringLiteral("Telefone"))
        .setBold();
    titles.addLabel({kMobileX, 1.5, report->bandWidth() - kMobileX, 0}, QStringLiteral("Celular"))
        .setBold();

    report->setDataset(customers);
    Band& detail = report->detail();
    detail.setHeight(kLine);
    detail.addField({kNameX, 0.5, kPhoneX - kNameX - 2, 0}, QStringLiteral("Nome"));
    detail.addField({kPhoneX, 0.5, kMobileX - kPhoneX - 2, 0}, QStringLiteral("Fone"));
    detail.addField({kMobileX, 0.5, report->bandWidth() - kMobileX, 0}, QStringLiteral("Celular"));
    return report;
}

}  // namespace morven
