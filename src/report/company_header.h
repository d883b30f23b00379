#pragma once

#include <QSizeF>
#include <QString>

namespace morven {

class Band;
class Dataset;
class Report;

struct CompanyHeaderOptions {
    enum class Logo { None, Left, Right };
    // The picture named by the company's ImgLogo, read just before each page
    // header is printed; an empty or unreadable file leaves the place empty.
    Logo logo = Logo::None;
    QSizeF logoSize{35, 20};  // mm
    // Address, district, city and state, and phone, one per line under the
    // footer line.
    bool address = false;
    double nameSize = 16;  // points
    bool nameBold = false;
    double titleSize = 12;  // points
    double rulePen = 0.3;   // the line under the header, mm; negative: none
};

// Fills the report's page header with the shop's heading: the company name
// (Nome) large at the top left, the report's title at the top right, and the
// company's footer line (Rodape) under the name; optionally the logo and the
// address. company is the company record (fields Nome, Rodape, ImgLogo,
// Endereco, Bairro, Cidade, Estado, Fone), read on its current row each time
// the header is printed.
Band& addCompanyHeader(Report& report, Dataset* company, const QString& title,
                       const CompanyHeaderOptions& options = {});

// The address lines of the company record, without the empty ones.
QString companyAddress(Dataset* company);

}  // namespace morven
