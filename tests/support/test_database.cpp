#include "test_database.h"

#include "database.h"
#include "test_server.h"

namespace morven::test {

void TestDatabase::prepareSettings(Settings& settings) {
    settings.setValue(QStringLiteral("Database/KdfIterations"), kTestKdfIterations);
    settings.setValue(QStringLiteral("Login/PwHashLimits"), QStringLiteral("min"));
}

TestDatabase::TestDatabase() {
    settings_ = std::make_unique<Settings>(dir_.path());
    prepareSettings(*settings_);
    if (onServer()) serverName_ = TestServer::createDatabase(*settings_);
    connection_ = Database::open(*settings_, true);
}

TestDatabase::~TestDatabase() {
    if (connection_) connection_->close();
    if (!serverName_.isEmpty()) {
        try {
            TestServer::dropDatabase(serverName_);
        } catch (...) {
            // The server is thrown away at the end of the run.
        }
    }
}

bool TestDatabase::onServer() {
    return TestServer::selected();
}

std::unique_ptr<Connection> TestDatabase::openAnother() {
    return Database::open(*settings_, false);
}

}  // namespace morven::test
