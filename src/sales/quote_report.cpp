#include "quote_report.h"

#include <QFont>

#include "company_header.h"
#include "order_listing_print.h"
#include "order_pix_print.h"
#include "qr_image.h"
#include "report.h"
#include "text_metrics.h"

namespace morven {

namespace {

// Positions from the left margin, in millimetres.
constexpr double kLabelX = 0, kCustomerX = 15, kSellerLabelX = 99, kDateLabelX = 107,
                 kSellerX = 116;
constexpr double kCodeX = 0, kProductX = 17, kMakerX = 112, kQtdX = 142, kPriceTitleX = 161,
                 kTotalTitleX = 176;
constexpr double kPriceRight = 170, kTotalRight = 189;
constexpr double kMoneyWidth = 19;
constexpr double kDiscountLabelX = 2, kDiscountX = 21, kFreightLabelX = 74, kFreightX = 86,
                 kTotalLabelX = 127;

constexpr double kRowHeight = 5;
constexpr double kRulePen = 0.3;
constexpr double kSummaryPoints = 12;
constexpr double kTotalPoints = 14;

const QString kMoney = QStringLiteral(",0.00");

void addCustomerBlock(Band& band, Dataset* order, const QString& sellerField, double width) {
    band.setHeight(2 * kRowHeight + 2).setBottomRule(kRulePen);
    const double top = 1, below = top + kRowHeight;
    const double customerWidth = kSellerLabelX - kCustomerX - 1;
    band.addLabel({kLabelX, top, 0, 0}, QStringLiteral("Cliente:"));
    band.addField({kCustomerX, top, customerWidth, 0}, order, QStringLiteral("Nome_Cliente"));
    band.addLabel({kLabelX, below, 0, 0}, QStringLiteral("Contato:"));
    band.addField({kCustomerX, below, customerWidth, 0}, order, QStringLiteral("Contato"));
    band.addLabel({kSellerLabelX, top, 0, 0}, QStringLiteral("Vendedor:"));
    band.addField({kSellerX, top, width - kSellerX, 0}, order, sellerField);
    band.addLabel({kDateLabelX, below, 0, 0}, QStringLiteral("Data:"));
    band.addField({kSellerX, below, width - kSellerX, 0}, order, QStringLiteral("Data"));
}

void addColumnTitles(Band& band) {
    band.setHeight(kRowHeight + 1).setBottomRule(kRulePen);
    const double top = 1;
    band.addLabel({kCodeX, top, 0, 0}, QStringLiteral("Cod"));
    band.addLabel({kProductX, top, 0, 0}, QStringLiteral("Produto"));
    band.addLabel({kMakerX, top, 0, 0}, QStringLiteral("Fabricante"));
    band.addLabel({kQtdX, top, 0, 0}, QStringLiteral("Qtd"));
    band.addLabel({kPriceTitleX, top, 0, 0}, QStringLiteral("Valor"));
    band.addLabel({kTotalTitleX, top, 0, 0}, QStringLiteral("SubTotal"));
}

void addItemLine(Band& band) {
    band.setHeight(kRowHeight);
    const double top = 0.5;
    band.addField({kCodeX, top, kProductX - kCodeX - 1, 0}, QStringLiteral("Cod_Prod"));
    band.addField({kProductX, top, kMakerX - kProductX - 1, 0}, QStringLiteral("Nome_Item"));
    band.addField({kMakerX, top, kQtdX - kMakerX - 1, 0}, QStringLiteral("Fabri_cante"));
    // The quantity is as wide as its text: a long one is shown whole.
    band.addField({kQtdX, top, 0, 0}, QStringLiteral("Qtd"));
    band.addField({kPriceRight - kMoneyWidth, top, kMoneyWidth, 0}, QStringLiteral("VrUnitario"))
        .setFormat(kMoney)
        .alignRight();
    band.addField({kTotalRight - kMoneyWidth, top, kMoneyWidth, 0}, QStringLiteral("VrTotal"))
        .setFormat(kMoney)
        .alignRight();
}

// The labels in the report's font, the discount and freight larger, the
// total larger still; all on one baseline.
void addTotals(Band& band, Dataset* order, const QFont& base) {
    QFont totalFont = base;
    totalFont.setPointSizeF(kTotalPoints);
    const double top = 2, height = text_metrics::lineHeightMm(text_metrics::unhinted(totalFont));
    band.setHeight(top + height + 2).setTopRule(kRulePen);
    auto label = [&](double x, const char* text) {
        band.addLabel({x, top, 0, height}, QString::fromLatin1(text)).setAlignment(Qt::AlignBottom);
    };
    auto value = [&](double x, double right, const char* field) -> TextItem& {
        return band.addField({x, top, right - x, height}, order, QString::fromLatin1(field))
            .setFormat(kMoney)
            .setAlignment(Qt::AlignBottom);
    };
    label(kDiscountLabelX, "Desconto:");
    value(kDiscountX, kFreightLabelX - 1, "VrDesconto").setFontSize(kSummaryPoints);
    label(kFreightLabelX, "Frete:");
    value(kFreightX, kTotalLabelX - 1, "VrFrete").setFontSize(kSummaryPoints);
    label(kTotalLabelX, "TOTAL");
    const double totalX = kTotalLabelX + 20;
    value(totalX, kTotalRight, "VrTotal")
        .setFontSize(kTotalPoints)
        .setAlignment(Qt::AlignRight | Qt::AlignBottom);
}

// The PIX code after the totals: the symbol at the left, drawn module by
// module so that it stays sharp at any resolution; at its right the caption
// and the "copia e cola" text cut to the room left.
void addPixCode(Band& band, const QString& code, double width) {
    constexpr double kTop = 3, kTextX = kPixQrSideMm + 4, kCaptionPoints = 12;
    const QrMatrix matrix = qrMatrix(code.toUtf8());
    const double module = kPixQrSideMm / (matrix.size() + 2 * kPixQrQuietModules);
    const double symbol = kTop + kPixQrQuietModules * module;
    for (const QRect& run : qrDarkRuns(matrix))
        band.addBox(
            {symbol + run.x() * module, symbol + run.y() * module, run.width() * module, module},
            -1, Qt::black);
    band.setHeight(kTop + kPixQrSideMm + 2).setTopRule(kRulePen);

    const double captionTop = kTop + kPixQrQuietModules * module;
    band.addLabel({kTextX, captionTop, 0, 0}, pixPrintCaption())
        .setFontSize(kCaptionPoints)
        .setBold();
    const QFont font = orderListingFont();
    const double lineHeight = text_metrics::lineHeightMm(font);
    const int columns =
        static_cast<int>((width - kTextX) / text_metrics::widthMm(font, QStringLiteral("0")));
    double top = captionTop + 8;
    for (const QString& line : pixCodeLines(code, columns)) {
        band.addLabel({kTextX, top, width - kTextX, lineHeight}, line).setFont(font);
        top += lineHeight;
    }
}

}  // namespace

std::unique_ptr<Report> quoteReport(Dataset* items, Dataset* order, Dataset* company,
                                    const QString& sellerField, const QString& pixCode) {
    auto report = std::make_unique<Report>(QStringLiteral("Orçamento"));
    report->setMargins({10, 10, 10, 10});
    report->setBaseFont(QFont(QStringLiteral("Arial"), 10));

    Band& header = addCompanyHeader(*report, company, QStringLiteral("Orçamento"));
    addCustomerBlock(header.addChild(), order, sellerField, report->bandWidth());
    addColumnTitles(header.addChild());

    report->setDataset(items);
    addItemLine(report->detail());
    addTotals(report->summary(), order, report->baseFont());
    if (!pixCode.isEmpty()) addPixCode(report->summary().addChild(), pixCode, report->bandWidth());
    return report;
}

}  // namespace morven
