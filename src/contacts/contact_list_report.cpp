#include "contact_list_report.h"

#include <QFont>

#include "band.h"
#include "column_listing.h"
#include "company_header.h"
#include "dataset.h"
#include "dates.h"
#include "report.h"

namespace morven {

namespace {

constexpr double kLogoWidth = 35, kLogoHeight = 20;
constexpr double kInfoWidth = 50;

QString companyText(Dataset* company, const char* field) {
    if (!company || !company->isActive() || company->isEmpty()) return {};
    return company->field(QString::fromLatin1(field)).asString();
}

void addPageHeader(Report& report, Dataset* contacts, Dataset* company, const QDateTime& printed) {
    const double width = report.bandWidth();
    Band& header = report.pageHeader();
    header.setHeight(kLogoHeight + 2).setBottomRule(0.3);
    header.addImage({0, 0, kLogoWidth, kLogoHeight},
                    [company] { return companyText(company, "ImgLogo"); });

    const double textX = kLogoWidth + 3, textWidth = width - textX - kInfoWidth - 2;
    header.addText({textX, 0, textWidth, 6}, [company] { return companyText(company, "Nome"); })
        .setBold()
        .setFontSize(11);
    header.addText({textX, 6, textWidth, 14}, [company] { return companyAddress(company); })
        .setFontSize(8)
        .setWordWrap();

    const double infoX = width - kInfoWidth;
    header.addPageNumber({infoX, 0, kInfoWidth, 5}, QStringLiteral("Pag: %1")).alignRight();
    header
        .addText(
            {infoX, 5, kInfoWidth, 5},
            [contacts] { return QStringLiteral("Registros: %1").arg(contacts->recordCount()); })
        .alignRight();
    header
        .addText({infoX, 10, kInfoWidth, 5},
                 [printed] { return QStringLiteral("Data: ") + Dates::toDisplay(printed); })
        .alignRight();
}

}  // namespace

std::unique_ptr<Report> contactListReport(Dataset* contacts, Dataset* company) {
    auto report = std::make_unique<Report>(QStringLiteral("Lista de creditos"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));
    QDateTime printed = Dates::now();
    printed.setTime(QTime(printed.time().hour(), printed.time().minute(), printed.time().second()));
    addPageHeader(*report, contacts, company, printed);

    Band& title = report->titleBand();
    title.setHeight(10).setBottomRule(0.3);
    title.addLabel({0, 1.5, report->bandWidth(), 8}, QStringLiteral("Contatos / Fornecedores"))
        .setFontSize(16)
        .alignCenter();

    Band& captions = report->columnHeader();
    captions.setHeight(6).setBottomRule(0.2);
    report->setDataset(contacts);
    Band& detail = report->detail();
    detail.setHeight(4.5);
    // Column starts from the left margin and widths, in millimetres.
    ColumnListing columns(captions, detail, report->bandWidth());
    columns.setTops(1, 0.5)
        .add(QStringLiteral("Nome"), QStringLiteral("Nome"), 0, 72)
        .add(QStringLiteral("Contato"), QStringLiteral("Contato"), 74, 42)
        .add(QStringLiteral("Fone1"), QStringLiteral("Fone1"), 118, 22)
        .add(QStringLiteral("Fone2"), QStringLiteral("Fone2"), 142, 22)
        .add(QStringLiteral("Celular"), QStringLiteral("Celular"), 166);
    for (int c = 0; c < 5; ++c) columns.field(c).setFontSize(8);
    columns.title(4).alignRight();
    columns.field(4).alignRight();
    return report;
}

}  // namespace morven
