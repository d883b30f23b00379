#pragma once

#include <QString>

namespace morven::bench {

// Purchases and stock on a copy of the shop in the folder (the database and
// its settings file, copied to a temporary folder, so that the shop itself
// never changes): the conclusion of a purchase of 100 items (time and
// commits), and the price list over all products (layout and painting, per
// page).
void measureStock(const QString& dir);

}  // namespace morven::bench
