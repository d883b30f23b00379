#pragma once

#include <QTemporaryDir>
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

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace morven::test
