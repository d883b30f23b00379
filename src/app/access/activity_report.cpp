#include "activity_report.h"

#include <QFont>

#include "band.h"
#include "column_listing.h"
#include "company_header.h"
#include "report.h"

namespace morven {

namespace {

constexpr double kRow = 4.2;
constexpr double kFontSize = 8;
// Left edges and widths of the columns, in millimetres; the text takes the
// rest of the line.
struct Column {
    const char* title;
    const char* field;
    double x, width;
};
constexpr Column kColumns[] = {{"Momento", "Momento", 0, 30}, {"Estação", "Estacao", 31, 26},
                               {"Conta", "Conta", 58, 24},    {"Ação", "Acao", 83, 38},
                               {"Objeto", "Objeto", 122, 24}, {"Chave", "Chave", 147, 14},
                               {"Texto", "Texto", 164, 0}};
constexpr int kKeyColumn = 5, kTextColumn = 6;

void addSelection(Band& band, const QString& selection, double width) {
    band.setHeight(kRow + 2);
    band.addLabel({0, 1, width, 0}, selection).setFontSize(9);
}

}  // namespace

std::unique_ptr<Report> activityReport(Dataset* lines, Dataset* company, const QString& selection) {
    auto report = std::make_unique<Report>(QStringLiteral("Registro de Atividades"));
    report->setLandscape(true);
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));
    const double width = report->bandWidth();

    Band& header = addCompanyHeader(*report, company, QStringLiteral("Registro de Atividades"));
    addSelection(header.addChild(), selection, width);
    Band& titles = header.addChild();
    titles.setHeight(kRow + 2).setBottomRule(0.2);

    report->setDataset(lines);
    Band& detail = report->detail();
    // A long text wraps; the next line starts clear of it.
    detail.setHeight(kRow).setStretch().setBottomPadding(0.8);
    ColumnListing columns(titles, detail, width);
    columns.setTops(1, 0.4);
    for (const Column& c : kColumns)
        columns.add(QString::fromUtf8(c.title), QString::fromLatin1(c.field), c.x, c.width);
    for (int c = 0; c <= kTextColumn; ++c) {
        columns.title(c).setFontSize(kFontSize);
        columns.field(c).setFontSize(kFontSize);
    }
    columns.title(kKeyColumn).alignRight();
    columns.field(kKeyColumn).alignRight();
    columns.field(kTextColumn).setWordWrap();

    Band& summary = report->summary();
    summary.setHeight(kRow + 3).setTopRule(0.3);
    const Total& count = detail.count();
    summary
        .addText({0, 1.5, width, 0},
                 [&count] { return QStringLiteral("Linhas: %1").arg(count.count()); })
        .setBold();

    Band& footer = report->pageFooter();
    footer.setHeight(kRow + 1);
    footer.addPageNumber({0, 1, width, 0}).alignRight().setFontSize(kFontSize);
    return report;
}

}  // namespace morven
