#pragma once

#include <QString>

namespace morven {

class Dataset;
class Query;

// The searches of the product lists (stock screen, product query), on a
// query of four lines whose third line is the filter.
namespace product_search {

// The third line selects the products whose name contains the text, or
// begins with it; the text goes to the database as a parameter, so a quote
// in it is an ordinary character. An empty text selects every product.
// The query is reopened.
void byName(Query& products, const QString& text, bool beginsWith = false);

// The third line selects every product again; the query is reopened.
void all(Query& products);

// Moves the list to the product whose code is the text (exact match); false,
// with the list where it was, when no listed product has it.
bool toCode(Dataset& products, const QString& text);

}  // namespace product_search

}  // namespace morven
