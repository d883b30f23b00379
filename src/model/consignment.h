#pragma once

#include <cstdint>

#include "money.h"

namespace morven {

class Connection;

// The total of a consignment item: (handed over − brought back) × unit price,
// rounded once to money. Throws DataError beyond the money range.
Money consignmentItemTotal(Money handedOver, Money broughtBack, Money unitPrice);

// Sets a consignment's total (ConsigColab.ValorTot) to the sum of its items
// as stored now; a consignment without items totals 0.
void storeConsignmentTotal(Connection& connection, std::int64_t consignment);

// Whether a consignment still has items (blanked items belong to none).
bool consignmentHasItems(Connection& connection, std::int64_t consignment);

// Removal keeps the rows and blanks them, so that no list finds them again:
// a header loses its dates, staff member, totals and concluded flag; an item
// its header, product, quantities and prices.
void blankConsignment(Connection& connection, std::int64_t consignment);
void blankConsignmentItem(Connection& connection, std::int64_t item);

}  // namespace morven
