#include "consignment_report.h"

#include <QFont>

#include "column_listing.h"
#include "dataset.h"
#include "report.h"

namespace morven {

namespace {

const QString kMoney = QStringLiteral(",0.00");
constexpr double kRow = 5;

void addCompanyLines(Band& header, Dataset* company, double width) {
    header.setHeight(4 * kRow + 3);
    const char* fields[] = {"Nome", "Endereco", "Bairro", "Cidade"};
    double top = 0;
    for (const char* f : fields) {
        TextItem& line = header.addField({0, top, width - 45, 0}, company, QString::fromLatin1(f));
        if (top == 0) line.setBold(true).setFontSize(12);
        top += kRow + (top == 0 ? 1 : 0);
    }
    // The place of a picture at the right stays empty.
}

void addTitle(Band& title, const QString& description, double width) {
    title.setHeight(2 * kRow + 4).setTopRule(0.3);
    title.addLabel({0, 1.5, width, 0}, QStringLiteral("RELATÓRIO DE CONSIGNADOS"))
        .setAlignment(Qt::AlignHCenter)
        .setBold(true)
        .setFontSize(12);
    title.addLabel({0, 2 + kRow + 1, width, 0}, description).setAlignment(Qt::AlignHCenter);
}

}  // namespace

std::unique_ptr<Report> consignmentReport(Dataset* headers, Dataset* items,
                                          std::function<void()> loadItems, Dataset* company,
                                          const QString& description) {
    auto report = std::make_unique<Report>(QStringLiteral("Consignados"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));
    const double width = report->bandWidth();
    addCompanyLines(report->pageHeader(), company, width);
    addTitle(report->titleBand(), description, width);
    Band& titles = report->columnHeader();
    titles.setHeight(kRow + 2).setBottomRule(0.2);

    report->setDataset(headers);
    Band& detail = report->detail();
    detail.setHeight(kRow + (items ? 1 : 0));
    if (items) detail.setTopRule(0.2);
    ColumnListing columns(titles, detail, width);
    columns.add(QStringLiteral("Cod"), QStringLiteral("Cod"), 0, 14)
        .add(QStringLiteral("Data Cad"), QStringLiteral("DataCad"), 16, 24)
        .add(QStringLiteral("Colaborador"), QStringLiteral("_Colab"), 42, 70)
        .add(QStringLiteral("Data Acerto"), QStringLiteral("DataAcerto"), 114, 24)
        .add(QStringLiteral("Data Pagto"), QStringLiteral("DataPagto"), 140, 24)
        .add(QStringLiteral("Valor"), QStringLiteral("ValorTot"), 166, width - 166);
    columns.title(5).alignRight();
    columns.field(5).setFormat(kMoney).alignRight();
    Total& total = detail.sum(QStringLiteral("ValorTot"));

    if (items) {
        SubDetail& sub = report->addSubDetail(items);
        sub.setRefresh(std::move(loadItems));
        Band& line = sub.band();
        line.setHeight(kRow);
        line.addField({20, 0.3, 14, 0}, QStringLiteral("CdProduto")).alignRight();
        line.addField({38, 0.3, 110, 0}, QStringLiteral("_Prod"));
        line.addField({150, 0.3, 30, 0}, QStringLiteral("ValorTot")).setFormat(kMoney).alignRight();
    }

    Band& summary = report->summary();
    summary.setHeight(kRow + 3).setTopRule(0.3);
    summary.addLabel({120, 1.5, 0, 0}, QStringLiteral("TOTAL ...."));
    TextItem& sum = summary.addTotal({150, 1.5, width - 150, 0}, total);
    sum.setFormat(kMoney).alignRight();
    if (items) sum.setBold(true);
    return report;
}

}  // namespace morven
