#pragma once

#include <QString>
#include <cstdint>

namespace morven {
class Connection;
class Settings;
}  // namespace morven

namespace morven::test {

// The database server of the tests: the connection line in MORVEN_TEST_PG
// ("host=/tmp/... port=... user=... dbname=postgres", set by
// scripts/test.sh around ctest), and MORVEN_TEST_ENGINE=postgresql to make
// every TestDatabase of a test program a database on it.
class TestServer {
  public:
    static bool selected();   // MORVEN_TEST_ENGINE=postgresql
    static bool available();  // MORVEN_TEST_PG is set
    // Creates a fresh shop database (schema and first rows) on the server,
    // copied from a template made once, and points the settings at it.
    // Returns its name.
    static QString createDatabase(Settings& settings);
    // Creates an empty database (no tables) and points the settings at it.
    static QString createEmptyDatabase(Settings& settings);
    static void dropDatabase(const QString& name);
    // Points the settings at an existing database of the server.
    static void pointAt(Settings& settings, const QString& name);
};

// From now on the engine refuses every change of the row of this key
// (column Cod) of the table, as a failure in the middle of a command; on
// the file or on the server, whichever the connection is on.
void refuseUpdates(Connection& connection, const QString& table, std::int64_t cod);

}  // namespace morven::test
