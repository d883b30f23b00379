#pragma once

#include <QString>
#include <memory>

namespace morven {

class Dataset;
class Report;

// The quote "Orçamento" of an order: A4 portrait, 10 mm margins, Arial 10 pt.
// On every page the shop's heading titled "Orçamento", then the customer
// block (customer, contact, seller, order date) and the column titles; one
// line per item (code, product, manufacturer, quantity, unit price and
// sub-total); at the end the discount, freight and the order's total. An
// order without items prints its heading and totals.
//
// items: the order's items, fields Cod_Prod, Nome_Item, Fabri_cante, Qtd,
// VrUnitario, VrTotal (printed from the first to the last; the cursor is put
// back). order: the order on its current row, fields Nome_Cliente, Contato,
// Data, VrDesconto, VrFrete, VrTotal and sellerField, the seller's name the
// caller wants shown (the order screen's short name, the order query's full
// name). company: the company record. pixCode: the order's PIX code
// (orderPixCode), printed after the totals as its QR symbol with the caption
// "Pague com PIX" and its "copia e cola" text; empty prints none.
std::unique_ptr<Report> quoteReport(Dataset* items, Dataset* order, Dataset* company,
                                    const QString& sellerField = QStringLiteral("Nome_Vendedor"),
                                    const QString& pixCode = {});

}  // namespace morven
