#include "consignment_commands.h"

#include "connection.h"
#include "consignment.h"
#include "dataset.h"
#include "query.h"

namespace morven {

namespace {

Money moneyOf(Query& q, const char* field) {
    const Value v = q.field(QString::fromLatin1(field)).value();
    return v.isNull() ? Money() : v.toMoney();
}

// "Consignado 12 de Paulo Lima, de 05/03/2024, total R$ 0,00", as stored now.
QString consignmentText(Connection& connection, std::int64_t consignment) {
    Query header(&connection,
                 {QStringLiteral("Select c.DataCad, c.ValorTot, v.Nome"),
                  QStringLiteral("From ConsigColab c Left Join Vendedor v On v.Cod = c.CdColab"),
                  QStringLiteral("Where c.Cod = :Cod")});
    header.setParam(QStringLiteral("Cod"), Value::integer(consignment));
    header.open();
    return QStringLiteral("Consignado %1 de %2, de %3, total %4")
        .arg(QString::number(consignment), header.field(QStringLiteral("Nome")).asString(),
             activityDate(header.field(QStringLiteral("DataCad")).asDateTime().date()),
             activityMoney(moneyOf(header, "ValorTot")));
}

// "Item 34 do consignado 12: Alicate Universal, 2 menos 1 devolvido, R$ 25,00".
QString consignmentItemText(Connection& connection, std::int64_t consignment, std::int64_t item) {
    Query row(&connection,
              {QStringLiteral("Select i.QtdConsig, i.QtdDevol, i.ValorTot, p.Nome"),
               QStringLiteral("From ConsigItem i Left Join Produtos p On p.Reg = i.CdProduto"),
               QStringLiteral("Where i.Cod = :Cod")});
    row.setParam(QStringLiteral("Cod"), Value::integer(item));
    row.open();
    return QStringLiteral("Item %1 do consignado %2: %3, %4 menos %5 devolvido, %6")
        .arg(QString::number(item), QString::number(consignment),
             row.field(QStringLiteral("Nome")).asString(),
             moneyOf(row, "QtdConsig").toDisplayString(),
             moneyOf(row, "QtdDevol").toDisplayString(), activityMoney(moneyOf(row, "ValorTot")));
}

}  // namespace

ConsignmentRemoval::ConsignmentRemoval(Connection& connection, std::int64_t consignment)
    : Command(connection), consignment_(consignment) {}

QString ConsignmentRemoval::hasItemsText() {
    return QStringLiteral(
        "Existe Item(s) neste Consignado\nvocê deve remove-los antes de proceguir!");
}

QString ConsignmentRemoval::validate() {
    if (consignmentHasItems(connection(), consignment_)) return hasItemsText();
    return Command::validate();
}

void ConsignmentRemoval::run() {
    Command::run();
    removed_ = consignmentText(connection(), consignment_);
    blankConsignment(connection(), consignment_);
}

std::optional<Activity> ConsignmentRemoval::activity() const {
    return Activity{action::kConsignmentRemoval, QStringLiteral("ConsigColab"), consignment_,
                    removed_};
}

ConsignmentItemStore::ConsignmentItemStore(Connection& connection, Dataset& items,
                                           std::int64_t consignment)
    : Command(connection), items_(items), consignment_(consignment) {
    touching(items);
}

void ConsignmentItemStore::run() {
    Command::run();
    items_.post();
    storeConsignmentTotal(connection(), consignment_);
}

ConsignmentItemRemoval::ConsignmentItemRemoval(Connection& connection, std::int64_t consignment,
                                               std::int64_t item)
    : Command(connection), consignment_(consignment), item_(item) {}

void ConsignmentItemRemoval::run() {
    Command::run();
    removed_ = consignmentItemText(connection(), consignment_, item_);
    blankConsignmentItem(connection(), item_);
    storeConsignmentTotal(connection(), consignment_);
}

std::optional<Activity> ConsignmentItemRemoval::activity() const {
    return Activity{action::kConsignmentItemRemoval, QStringLiteral("ConsigItem"), item_, removed_};
}

ConsignmentTotalRecompute::ConsignmentTotalRecompute(Connection& connection,
                                                     std::int64_t consignment)
    : Command(connection), consignment_(consignment) {}

void ConsignmentTotalRecompute::run() {
    Command::run();
    storeConsignmentTotal(connection(), consignment_);
}

}  // namespace morven
