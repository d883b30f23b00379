#include "consignment.h"

#include "connection.h"
#include "value.h"

namespace morven {

Money consignmentItemTotal(Money handedOver, Money broughtBack, Money unitPrice) {
    return Money::fromDouble((handedOver.toLongDouble() - broughtBack.toLongDouble()) *
                             unitPrice.toLongDouble());
}

void storeConsignmentTotal(Connection& connection, std::int64_t consignment) {
    connection.execute(
        QStringLiteral("Update ConsigColab Set ValorTot = (Select Coalesce(Sum(ValorTot), 0) "
                       "From ConsigItem Where CdConsig = :Cod) Where Cod = :Cod"),
        {{QStringLiteral("Cod"), Value::integer(consignment)}});
}

bool consignmentHasItems(Connection& connection, std::int64_t consignment) {
    return connection
               .scalar(QStringLiteral("Select Count(*) From ConsigItem Where CdConsig = :Cod"),
                       {{QStringLiteral("Cod"), Value::integer(consignment)}})
               .toInteger() > 0;
}

void blankConsignment(Connection& connection, std::int64_t consignment) {
    connection.execute(
        QStringLiteral("UPDATE ConsigColab SET DataCad = null, DataAcerto = null, "
                       "DataPagto = null, CdColab = 0, ValorTot = null, ValorAcerto = null, "
                       "Concluido = False WHERE Cod = :Cod"),
        {{QStringLiteral("Cod"), Value::integer(consignment)}});
}

void blankConsignmentItem(Connection& connection, std::int64_t item) {
    connection.execute(
        QStringLiteral("UPDATE ConsigItem SET CdConsig = 0, CdProduto = 0, QtdConsig = null, "
                       "QtdDevol = null, ValorUnit = null, ValorTot = null WHERE Cod = :Cod"),
        {{QStringLiteral("Cod"), Value::integer(item)}});
}

}  // namespace morven
