#pragma once

namespace morven::bench {

struct Shop;

// Goods consigned to staff over the years: batches settled and paid some
// weeks later, the latest still pending, and a few removed ones left blank
// in place as the consignment screen leaves them.
void writeConsignments(Shop& shop);

}  // namespace morven::bench
