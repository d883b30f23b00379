#pragma once

#include <QString>

namespace morven {

class Settings;

// Selling beyond the stock is allowed (the conclusion lets the stock go
// below zero); the order screen only tells the seller, beside the item and
// on the items' lines, and never stops the sale.

// Whether the shop wants to be told: [Vendas] AvisoEstoque of the settings,
// on unless set to false.
bool stockNoticeWanted(const Settings& settings);

// Whether selling quantity takes more than the stock holds: a positive
// quantity above the stock. Goods taken back (a negative quantity) never do;
// a quantity equal to the stock does not.
bool exceedsStock(double quantity, double stock);

// "Estoque: 2,00": the stock as the screens write quantities.
QString stockNoticeText(double stock);

}  // namespace morven
