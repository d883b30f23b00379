#pragma once

namespace morven::demo {

struct DemoContext;

// The shop's sales of the last months: concluded orders (through the order
// conclusion, which writes the goods off the stock and records the profit)
// and a few open quotes of the last weeks. Needs the customers, the staff,
// the payment methods and the catalogue.
void fillSales(DemoContext& ctx);

}  // namespace morven::demo
