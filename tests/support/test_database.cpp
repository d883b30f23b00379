#include "test_database.h"

#include <map>

#include "database.h"
#include "test_server.h"

namespace morven::test {

namespace {

// The server database of each TestDatabase on the server, dropped with it.
std::map<const TestDatabase*, QString>& serverDatabases() {
    static std::map<const TestDatabase*, QString> names;
    return names;
}

}  // namespace

void TestDatabase::prepareSettings(Settings& settings) {
    settings.setValue(QStringLiteral("Database/KdfIterations"), kTestKdfIterations);
    settings.setValue(QStringLiteral("Login/PwHashLimits"), QStringLiteral("min"));
}

TestDatabase::TestDatabase() {
    settings_ = std::make_unique<Settings>(dir_.path());
    prepareSettings(*settings_);
    // A test program run on the server (MORVEN_TEST_ENGINE=postgresql) gets
    // a fresh database there instead of the file.
    if (TestServer::selected()) serverDatabases()[this] = TestServer::createDatabase(*settings_);
    connection_ = Database::open(*settings_, true);
}

TestDatabase::~TestDatabase() {
    if (connection_) connection_->close();
    auto it = serverDatabases().find(this);
    if (it == serverDatabases().end()) return;
    try {
        TestServer::dropDatabase(it->second);
    } catch (...) {
        // The server is thrown away at the end of the run.
    }
    serverDatabases().erase(it);
}

std::unique_ptr<Connection> TestDatabase::openAnother() {
    return Database::open(*settings_, false);
}

}  // namespace morven::test
