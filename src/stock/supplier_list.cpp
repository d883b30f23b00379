#include "supplier_list.h"

#include "query.h"

namespace morven {

Query* supplierList(Connection* connection, const char* objectName, QObject* parent) {
    auto* q =
        new Query(connection,
                  {QStringLiteral("Select *"), QStringLiteral("From Cedente"),
                   QStringLiteral("Where Fornecedor = True"), QStringLiteral("Order by Nome")},
                  parent);
    q->setObjectName(QString::fromLatin1(objectName));
    return q;
}

}  // namespace morven
