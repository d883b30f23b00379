#include "cash_report.h"

#include <QFont>

#include "column_listing.h"
#include "company_header.h"
#include "report.h"
#include "report_items.h"

namespace morven {

std::unique_ptr<Report> cashReport(Dataset* rows, Dataset* company, bool withBalance,
                                   const CashReportSummary& summary, const QString& title) {
    auto report = std::make_unique<Report>(title);
    report->setLandscape(true);
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 9));

    Band& header = addCompanyHeader(*report, company, title);
    Band& titles = header.addChild();
    titles.setHeight(7).setBottomRule(0.2);
    report->setDataset(rows);
    Band& detail = report->detail();
    detail.setHeight(5);

    // Column starts from the left margin and widths, in millimetres.
    const double history = withBalance ? 66 : 80;
    const double obs = withBalance ? 50 : 60;
    double x = 0;
    ColumnListing columns(titles, detail, report->bandWidth());
    columns.setTops(1.5, 0.5);
    auto add = [&](const char* title, const char* field, double width) {
        columns.add(QString::fromUtf8(title), QString::fromLatin1(field), x, width);
        x += width + 2;
    };
    add("Data", "Data", 20);
    add("Doc", "Doc", 18);
    add("Histórico", "Historico", history);
    add("Obs", "Obs", obs);
    add("Forma Pagto", "Forma_Pagto", 32);
    add("Crédito", "Credito", 26);
    add("Débito", "Debito", 26);
    if (withBalance) add("Saldo", "Saldo", 0);
    const int amounts = withBalance ? 3 : 2;
    for (int c = 5; c < 5 + amounts; ++c) {
        columns.title(c).alignRight();
        columns.field(c).alignRight();
    }

    Band& total = report->summary();
    const double noteHeight = 5;
    total.setHeight(9 + noteHeight * static_cast<double>(summary.notes.size())).setTopRule(0.3);
    const double quarter = report->bandWidth() / 4;
    const QString texts[4] = {summary.saldoInicial, summary.creditos, summary.debitos,
                              summary.saldoFinal};
    for (int n = 0; n < 4; ++n)
        total.addLabel(QRectF(n * quarter, 2, quarter - 2, 5), texts[n]).setBold();
    double top = 8;
    for (const QString& note : summary.notes) {
        total.addLabel(QRectF(0, top, report->bandWidth(), noteHeight - 0.5), note);
        top += noteHeight;
    }
    return report;
}

}  // namespace morven
