#include "installment_list.h"

#include "query.h"

namespace morven {

namespace {

QString stateLine(bool paid) {
    return paid ? QStringLiteral("Where PgtoOk = True") : QStringLiteral("Where PgtoOk = False");
}

QString stateFilter(bool paid) {
    return paid ? QStringLiteral("PgtoOk=True") : QStringLiteral("PgtoOk=False");
}

double sumAt(Dataset& d, int index) {
    Field f = d.field(index);
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace

Query* makeInstallmentList(Connection* connection, bool paid, QObject* parent) {
    auto* list = new Query(
        connection, {QStringLiteral("Select *"), QStringLiteral("From Pagtos"), stateLine(paid)},
        parent);
    list->setFilter(stateFilter(paid));
    list->setSort(QStringLiteral("DataVcto"));
    return list;
}

void showInstallments(Query& list, bool paid) {
    list.setSqlLine(kWhereLine, stateLine(paid));
    list.setFilter(stateFilter(paid));
    list.open();
}

Query* makeInstallmentSums(Connection* connection, QObject* parent) {
    auto* sums = new Query(connection,
                           {QStringLiteral("Select Sum(Valor), Sum(Juros), Sum(Desconto)"),
                            QStringLiteral("From Pagtos"), QStringLiteral("Where PgtoOk = False")},
                           parent);
    sums->addCalculatedField(QStringLiteral("Total"), FieldType::Real);
    sums->setDisplayFormat(QStringLiteral("Total"), QStringLiteral(",0.00"));
    sums->onCalcFields = [](Dataset& d) {
        d.setCalcValue(QStringLiteral("Total"),
                       Value::real(sumAt(d, 0) + sumAt(d, 1) - sumAt(d, 2)));
    };
    return sums;
}

void selectInstallments(const QString& line, std::initializer_list<Query*> queries) {
    for (Query* q : queries) q->setSqlLine(kWhereLine, line);
    for (Query* q : queries) q->open();
}

}  // namespace morven
