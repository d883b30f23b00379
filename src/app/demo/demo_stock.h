#pragma once

namespace morven::demo {

struct DemoContext;

// Purchases from the suppliers (most posted to stock through the purchase
// conclusion, the latest still open), a stock count with its checked
// products, and consignments to the staff with their items.
void fillStock(DemoContext& ctx);

}  // namespace morven::demo
