#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "test_server.h"

namespace {

// A test program run on the database server skips all of its tests when no
// server was started for the run.
class ServerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (morven::test::TestServer::selected() && !morven::test::TestServer::available())
            GTEST_SKIP() << "MORVEN_TEST_PG não está definido: sem servidor de testes";
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
    return RUN_ALL_TESTS();
}
