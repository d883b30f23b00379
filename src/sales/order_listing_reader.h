#pragma once

#include <QString>

#include "order_listing.h"

namespace morven {

class Dataset;

// Reads the listing's values from the order screen's datasets: the current
// row of order (fields Cod, CdVendedor, Nome_Cliente, Contato, Nome_Vendedor,
// DataVecto, VrProdutos, VrDesconto, VrFrete, VrTotal, LocalEntrega), every
// row of items from the first to the last (Nome_Item, Qtd, Uni_dade,
// VrUnitario, VrTotal), after which items is left on its first row, and the
// current row of the company record (Nome, Endereco, Cidade, Fone).
// paymentName is the payment method's name as the screen shows it. A closed
// dataset reads as empty values (no items). Throws DataError when a field is
// missing, or when an item being edited cannot be stored before the walk.
OrderListing readOrderListing(Dataset& order, Dataset& items, Dataset& company,
                              const QString& paymentName);

}  // namespace morven
