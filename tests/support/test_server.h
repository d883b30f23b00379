#pragma once

#include <QString>

namespace morven {
class Settings;
}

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
    static void dropDatabase(const QString& name);
    // Points the settings at an existing database of the server.
    static void pointAt(Settings& settings, const QString& name);
};

}  // namespace morven::test
