#pragma once

namespace morven::bench {

struct Shop;

// Reads what the demonstration shop laid (chart of accounts, payment methods,
// price indexes, creditors, staff, customers, products) into the shop, and
// dates its registers back to the shop's first years.
void readDemoRegisters(Shop& shop);
// Grows the registers to the shop's size: suppliers, former staff,
// customers registered over the years and the products of the catalogue.
void addRegisters(Shop& shop);
// Writes the prices of each product's last posted purchase into it, with the
// stock value they give.
void writeLastPurchases(Shop& shop);

}  // namespace morven::bench
