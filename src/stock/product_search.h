#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace morven {

class Dataset;
class Query;

// The product lists of the stock screens (stock screen, product query,
// product register, purchases) and their searches: a query of four lines,
// "Select *", "From Produtos", the filter, the order.
namespace product_search {

constexpr int kSelectLine = 0;
constexpr int kWhereLine = 2;
constexpr int kOrderLine = 3;

// The four lines of a product list with this filter and order.
QStringList lines(const QString& where = QStringLiteral("Where Reg > 0"),
                  const QString& order = QStringLiteral("Order by Nome"));

// The filter line selects the products whose name contains the text, or
// begins with it; the text goes to the database as a parameter, so a quote
// in it is an ordinary character. An empty text selects every product.
// The query is reopened.
void byName(Query& products, const QString& text, bool beginsWith = false);

// The same for a screen's search button: a failure is shown to the user in
// an error box. True when the list shows the products found.
bool byNameOn(QWidget* screen, Query& products, const QString& text, bool beginsWith = false);

// The filter line selects every product again; the query is reopened.
void all(Query& products);

// Moves the list to the product whose code is the text (exact match); false,
// with the list where it was, when no listed product has it.
bool toCode(Dataset& products, const QString& text);

}  // namespace product_search

}  // namespace morven
