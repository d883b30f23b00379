#pragma once

#include <memory>

namespace morven {

class Dataset;
class Report;

// The price list: the products listed, in the list's order, with code, name,
// unit and sale price, under the shop's page header titled "Lista de preços".
// A4 portrait, 10 mm margins. products needs Cod, Nome, Unid and VrVenda;
// company is the company record.
std::unique_ptr<Report> priceListReport(Dataset* products, Dataset* company);

}  // namespace morven
