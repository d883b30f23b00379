#include "consignment_commands.h"

#include "consignment.h"
#include "dataset.h"

namespace morven {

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
    blankConsignment(connection(), consignment_);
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
    blankConsignmentItem(connection(), item_);
    storeConsignmentTotal(connection(), consignment_);
}

ConsignmentTotalRecompute::ConsignmentTotalRecompute(Connection& connection,
                                                     std::int64_t consignment)
    : Command(connection), consignment_(consignment) {}

void ConsignmentTotalRecompute::run() {
    Command::run();
    storeConsignmentTotal(connection(), consignment_);
}

}  // namespace morven
