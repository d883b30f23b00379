#pragma once

namespace morven::demo {

struct DemoContext;

// The cash book of the demonstration: three months of manual credits and
// debits, the months before the current one closed with their running
// balances, and the receipt of some of the concluded, unpaid orders already
// in the database (the rest wait at the till).
void fillCash(DemoContext& ctx);

}  // namespace morven::demo
