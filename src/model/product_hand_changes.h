#pragma once

#include <vector>

#include "activity_log.h"

namespace morven {

class Dataset;

// The prices and the stock of a product that the product and stock screens
// let people type, and what the activity log says of a save that changes
// them: one line per value changed, "Preço alterado" (sale price, minimum
// price, last purchase cost) or "Estoque alterado" (stock, minimum stock),
// about the product (table "Produtos", its Reg), with its name and code and
// "de X para Y". An empty value counts as 0, so that a box that only shows
// 0,00 for an empty price changes nothing. A new product's prices and stock
// are logged from 0; its minimum stock, a setting of its register, is not.
//
// The lines for the row being edited or inserted in product (a dataset of
// table "Produtos"): each watched value against what it held when the edit
// began, which is what is stored as the write goes through (a value another
// copy changed meanwhile refuses the write). A new product's lines have key
// 0 until it is stored.
std::vector<Activity> productHandChanges(Dataset& product);

// Logs every save of a products dataset that changes those values, in the
// transaction of the row's write, just after it (the dataset's afterWrite,
// with the product's key). A handler the dataset already had there still
// runs, first.
void logHandChanges(Dataset& products);

}  // namespace morven
