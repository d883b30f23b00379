/*
 * Builds the payables report from an installment list that the caller has already opened. Bands
 * are set up from the top down: company heading with page number, title with count and print time,
 * column titles, one detail line per row, and the closing sum. The report keeps using the list
 * after the function returns, so the dataset must outlive it.
 */
#include "payables_printout.h"

#include <QFont>

#include "band.h"
#include "column_listing.h"
#include "company_header.h"
#include "dataset.h"
#include "dates.h"
#include "report.h"
#include "report_items.h"

namespace morven {

std::unique_ptr<Report> payablesPrintout(Dataset* list, Dataset* company, const QString& titleLabel,
                                         const QString& paymentField, const QString& amountField) {
    auto report = std::make_unique<Report>(QStringLiteral("Visualização Contas à Pagar"));
    report->setMargins({10, 10, 10, 15});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 9));
    // Right-hand items are placed back from this width: a box 60 wide starts at width - 60 and so
    // ends at the right edge.
    const double width = report->bandWidth();

    CompanyHeaderOptions options;
    options.logo = CompanyHeaderOptions::Logo::Left;
    // The company's footer line carries its address and phone.
    options.address = false;
    options.nameBold = true;
    options.nameSize = 13;
    Band& header = addCompanyHeader(*report, company, QString(), options);
    // The page information at the right, under the heading's top line.
    Band& info = header.addChild();
    info.setHeight(5);
    info.addPageNumber({width - 60, 0, 60, 4.5}, QStringLiteral("Pag: %1")).alignRight();

    Band& title = report->titleBand();
    title.setHeight(26).setBottomRule(0.2);
    // The count and the time are passed as functions, so they are worked out when the report calls
    // them and not while it is being built.
    title
        .addText({width - 60, 0, 60, 4.5},
                 [list] { return QStringLiteral("Registros: %1").arg(list->recordCount()); })
        .alignRight();
    title
        .addText({width - 60, 4.5, 60, 4.5},
                 [] {
                     return QStringLiteral("Data: ") +
                            Dates::now().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                 })
        .alignRight();
    title.addLabel({0, 9, width, 6}, QStringLiteral("Consulta de Pagamentos - Detalhado"))
        .alignCenter()
        .setBold()
        .setFontSize(12);
    title.addLabel({0, 15, width, 5}, titleLabel).alignCenter();

    Band& titles = title.addChild();
    titles.setHeight(6).setBottomRule(0.2);
    report->setDataset(list);
    Band& detail = report->detail();
    detail.setHeight(4.6);
    // One listing fills both bands, which keeps each title above its values.
    ColumnListing columns(titles, detail, width);
    // Each column starts one unit after the previous one ends: Histórico at 21 with width 58 ends
    // at 79, and Parcela starts at 80. A changed width means moving the columns to its right.
    columns.setTops(1, 0.3)
        .add(QStringLiteral("Doc"), QStringLiteral("Doc"), 0, 20)
        .add(QStringLiteral("Histórico"), QStringLiteral("Ce_dente"), 21, 58)
        .add(QStringLiteral("Parcela"), QStringLiteral("Parcela"), 80, 15)
        .add(QStringLiteral("Forma Pgto"), paymentField, 96, 30)
        .add(QStringLiteral("Data Vcto"), QStringLiteral("DataVcto"), 127, 19)
        .add(QStringLiteral("Data Pgto"), QStringLiteral("DataPgto"), 147, 19)
        .add(QStringLiteral("Total"), amountField, 167);
    // Columns are numbered from zero in the order added: 4 is DataVcto, 5 DataPgto and 6 the
    // amount. A column inserted before them shifts these numbers.
    columns.field(4).setFormat(QStringLiteral("dd/MM/yyyy"));
    columns.field(5).setFormat(QStringLiteral("dd/MM/yyyy"));
    columns.field(6).setFormat(QStringLiteral("#0.00")).alignRight();
    columns.title(6).alignRight();

    // The sum belongs to the detail band and is only shown in the summary. It adds the same field
    // that the last column prints, so the two agree.
    Total& sum = detail.sum(amountField);
    Band& summary = report->summary();
    summary.setHeight(7).setTopRule(0.2);
    summary.addLabel({width - 60, 1, 25, 5}, QStringLiteral("Total:")).setBold();
    summary.addTotal({width - 40, 1, 40, 5}, sum)
        .setFormat(QStringLiteral("#0.00"))
        .alignRight()
        .setBold();
    return report;
}

}  // namespace morven
