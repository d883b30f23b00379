#pragma once

#include <QDate>
#include <QString>

namespace morven {

class Connection;

// Creates every table and index of the shop's database, in the connection's
// dialect, and the first rows the program relies on, in one transaction; and
// brings the database of an older version of the program up to this one.
class Schema {
  public:
    // 2: the unique indexes of the catalog; 3: the seals of the cash closings;
    // 4: the change log the copies of the program on one file read;
    // 5: the version of each closing's seal and the rows confirmed by then;
    // 6: the activity log; 7: the PIX account.
    static constexpr int kVersion = 7;

    static void create(Connection& connection, const QDate& creationDate);
    static bool isCreated(Connection& connection);
    // Adds what an older database lacks. A unique index that the stored rows
    // break (two products with one code) is left out, and the version stays,
    // so that the next opening tries again; the file opens all the same.
    static void upgrade(Connection& connection);
};

}  // namespace morven
