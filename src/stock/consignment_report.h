#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace morven {

class Dataset;
class Report;

// The consignment lists ("RELATÓRIO DE CONSIGNADOS"), over the listed
// consignments in the list's order: the shop's name and address at the top
// left, the title and the description of the list's filter centred, one line
// per consignment (code, dates, staff member, value) and "TOTAL ...." with
// the sum of the values. With items (not null), each consignment is followed
// by its items (product code, name, total), which loadItems reads for the
// current consignment, and a rule stands above each consignment. A4
// portrait, 10 mm margins. headers needs Cod, DataCad, _Colab, DataAcerto,
// DataPagto and ValorTot; items CdProduto, _Prod and ValorTot.
std::unique_ptr<Report> consignmentReport(Dataset* headers, Dataset* items,
                                          std::function<void()> loadItems, Dataset* company,
                                          const QString& description);

}  // namespace morven
