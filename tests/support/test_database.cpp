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

void TestDatabase::refuseUpdates(const QString& table, std::int64_t cod) {
    const QString name = QStringLiteral("refuse_%1_%2").arg(table).arg(cod);
    if (!onServer()) {
        connection_->executeNative(
            QStringLiteral("Create Temp Trigger %1 Before Update On %2 When new.Cod = %3 Begin "
                           "Select Raise(Abort, 'recusado'); End")
                .arg(name, table)
                .arg(cod));
        return;
    }
    connection_->executeNative(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE "
                                              "plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; "
                                              "END $$")
                                   .arg(name));
    connection_->executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW "
                                              "WHEN (new.Cod = %3) EXECUTE FUNCTION %1()")
                                   .arg(name, table)
                                   .arg(cod));
}

bool TestDatabase::onServer() {
    return TestServer::selected();
}

std::unique_ptr<Connection> TestDatabase::openAnother() {
    return Database::open(*settings_, false);
}

}  // namespace morven::test
