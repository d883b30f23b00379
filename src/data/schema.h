#pragma once

#include <QDate>
#include <QString>

namespace morven {

class Connection;
struct TableDef;

// Creates every table of the shop's database and the first rows the program
// relies on, in one transaction.
class Schema {
  public:
    static constexpr int kVersion = 1;

    static void create(Connection& connection, const QDate& creationDate);
    static QString createTableSql(const TableDef& table);
    static bool isCreated(Connection& connection);
};

}  // namespace morven
