#pragma once

namespace morven::demo {

struct DemoContext;

// Bills of the shop in installments (rent, energy, telephone, a supplier's
// purchase, taxes), written and settled through the payables commands: the
// installments due before today are paid, with their cash debits, except one
// overdue telephone bill; and a few tasks around today, one of them done.
void fillPayables(DemoContext& ctx);

}  // namespace morven::demo
