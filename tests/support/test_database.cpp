#include "test_database.h"

#include "database.h"

namespace morven::test {

void TestDatabase::prepareSettings(Settings& settings) {
    settings.setValue(QStringLiteral("Database/KdfIterations"), kTestKdfIterations);
    settings.setValue(QStringLiteral("Login/PwHashLimits"), QStringLiteral("min"));
}

TestDatabase::TestDatabase() {
    settings_ = std::make_unique<Settings>(dir_.path());
    prepareSettings(*settings_);
    connection_ = Database::open(*settings_, true);
}

TestDatabase::~TestDatabase() {
    if (connection_) connection_->close();
}

std::unique_ptr<Connection> TestDatabase::openAnother() {
    return Database::open(*settings_, false);
}

}  // namespace morven::test
