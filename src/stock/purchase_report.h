#pragma once

#include <memory>

namespace morven {

class Dataset;
class Report;

// The printout of a purchase ("Pedido"): the shop's page header, the
// supplier with contact and phone, then one line per item (code, product,
// quantity, unit cost, item total) and "TOTAL:" with the sum of the item
// totals. A4 portrait, 10 mm margins, print job "Orçamento". items needs
// Cod_Prod, Nome_Item, Qtd, VrUnit and VrTotal; purchase For_necedor,
// Fornec_Contato and Fornec_Fone; company is the company record.
std::unique_ptr<Report> purchaseReport(Dataset* items, Dataset* purchase, Dataset* company);

}  // namespace morven
