#pragma once

namespace morven {

class Connection;

// The largest size factor: with it every customer, product, supplier and
// staff member still has a code that the short-integer references of orders,
// purchases and cash rows can hold.
inline constexpr int kMaxDemoSizeFactor = 600;

// Fills a new database with a believable small Brazilian shop, a hardware and
// home-goods store in Piracicaba (SP): the company record, cities and
// districts, customers, contacts and their activity types, creditors and
// suppliers, payment methods of each type, a three-level chart of accounts,
// staff with their accounts, product types, manufacturers, the price indexes
// and products priced by them (some below their minimum stock). The size
// factor multiplies the rows of the growing registers (customers, contacts,
// suppliers, staff, products: tens of rows each with 1); the small registers
// that byte references point at stay as they are. The same factor always
// gives the same shop (dates are counted back from today). Everything is
// written in one transaction, with parameters only. Refuses (DataError) a
// factor out of range and a database that already has registers.
void fillDemoData(Connection& connection, int sizeFactor = 1);
// The demonstration shop of --demo: the registers of fillDemoData and the
// purchases, stock count and consignments, bills in installments (settled and
// open) with tasks, the sales of the last months (concluded
// orders and open quotes) and the cash book with some of them received, in one
// transaction. The registers alone are the start of the benchmarks' ten-year
// shop, which writes its own sales.
void fillDemoShop(Connection& connection, int sizeFactor = 1);
// Whether the demo generator exists in this build.
bool demoDataAvailable();

}  // namespace morven
