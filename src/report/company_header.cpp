#include "company_header.h"

#include <QStringList>

#include "dataset.h"
#include "report.h"
#include "text_metrics.h"

namespace morven {

namespace {

constexpr double kGap = 3;  // mm between the logo and the texts

QString text(Dataset* company, const char* field) {
    if (!company || !company->isActive()) return {};
    int index = company->fieldIndex(QString::fromLatin1(field));
    return index < 0 ? QString() : company->value(index).toText().trimmed();
}

}  // namespace

QString companyAddress(Dataset* company) {
    QStringList lines;
    auto addLine = [&lines](const QString& line) {
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    };
    addLine(text(company, "Endereco"));
    addLine(text(company, "Bairro"));
    QString city = text(company, "Cidade");
    QString state = text(company, "Estado");
    addLine(state.isEmpty() ? city : city.isEmpty() ? state : city + QStringLiteral(" - ") + state);
    QString phone = text(company, "Fone");
    if (!phone.isEmpty()) addLine(QStringLiteral("Fone: ") + phone);
    return lines.join(QLatin1Char('\n'));
}

Band& addCompanyHeader(Report& report, Dataset* company, const QString& title,
                       const CompanyHeaderOptions& options) {
    using Logo = CompanyHeaderOptions::Logo;
    Band& band = report.pageHeader();
    band.setStretch();
    band.setBottomPadding(1.5);
    if (options.rulePen >= 0) band.setBottomRule(options.rulePen);

    const double width = report.bandWidth();
    const bool hasLogo = options.logo != Logo::None;
    const double logoWidth = hasLogo ? options.logoSize.width() : 0;
    const double left = options.logo == Logo::Left ? logoWidth + kGap : 0;
    const double right = width - (options.logo == Logo::Right ? logoWidth + kGap : 0);

    if (hasLogo) {
        double x = options.logo == Logo::Left ? 0 : width - logoWidth;
        band.addImage(QRectF(QPointF(x, 0), options.logoSize),
                      [company] { return text(company, "ImgLogo"); });
        band.setHeight(options.logoSize.height());
    }

    QFont nameFont = report.baseFont();
    nameFont.setPointSizeF(options.nameSize);
    nameFont.setBold(options.nameBold);
    QFont titleFont = report.baseFont();
    titleFont.setPointSizeF(options.titleSize);
    const double nameHeight = text_metrics::lineHeightMm(text_metrics::unhinted(nameFont));
    const double titleWidth =
        title.isEmpty() ? 0 : text_metrics::widthMm(text_metrics::unhinted(titleFont), title) + 1;

    double nameWidth = right - left - (titleWidth > 0 ? titleWidth + kGap : 0);
    band.addText(QRectF(left, 0, nameWidth, nameHeight),
                 [company] { return text(company, "Nome"); })
        .setFont(nameFont);
    if (!title.isEmpty()) {
        band.addLabel(QRectF(right - titleWidth, 0, titleWidth, nameHeight), title)
            .setFont(titleFont)
            .setAlignment(Qt::AlignRight | Qt::AlignBottom);
    }

    const bool address = options.address;
    band.addText(QRectF(left, nameHeight + 0.5, right - left, 0),
                 [company, address] {
                     QString lines = text(company, "Rodape");
                     if (address) {
                         QString place = companyAddress(company);
                         if (!place.isEmpty())
                             lines = lines.isEmpty() ? place : lines + QLatin1Char('\n') + place;
                     }
                     return lines;
                 })
        .setWordWrap();
    return band;
}

}  // namespace morven
