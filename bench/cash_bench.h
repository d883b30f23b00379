#pragma once

#include <QString>

namespace morven::bench {

// The cash book's commands on a copy of the shop in the folder (the shop
// itself never changes): the closing of 10,000, 50,000 and 200,000 open rows
// and how far it is from linear, the recomputation of every confirmed balance
// ("Atu Saldo"), the receipt and the return of an order, each with the
// commits it took. Prints "name value" lines.
void measureCashCommands(const QString& shopDir);

}  // namespace morven::bench
