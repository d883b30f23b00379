#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "connection.h"
#include "settings.h"

namespace morven::test {

// A fresh shop database in a temporary folder, created with few key
// derivation iterations so that tests stay fast.
class TestDatabase {
  public:
    static constexpr int kTestKdfIterations = 4000;

    TestDatabase();
    ~TestDatabase();

    QString dir() const { return dir_.path(); }
    Settings& settings() { return *settings_; }
    Connection& connection() { return *connection_; }
    Connection* operator->() { return connection_.get(); }
    // Opens a second, independent connection to the same file.
    std::unique_ptr<Connection> openAnother();
    // Prepares a data folder's settings with the test key derivation.
    static void prepareSettings(Settings& settings);
    // From now on the engine refuses every change of the row of this key
    // (column Cod) of the table, as a failure in the middle of a command.
    void refuseUpdates(const QString& table, std::int64_t cod);
    // True when the test program runs on the database server
    // (MORVEN_TEST_ENGINE=postgresql): every TestDatabase is then a fresh
    // database there.
    static bool onServer();

  private:
    QString serverName_;
    QTemporaryDir dir_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace morven::test
