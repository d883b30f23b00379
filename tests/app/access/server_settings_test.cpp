// The encryption a server connection asks for when morven.ini says none:
// required over the network, left to libpq on a Unix socket and to the
// service's own entry.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "server_settings.h"
#include "settings.h"

using namespace morven;

namespace {

struct SslCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> values;
    const char* mode;  // "" when none is asked
};

TEST(ServerSettings, ANetworkConnectionRequiresEncryptionUnlessTheSettingsTurnItOff) {
    const std::vector<SslCase> cases = {
        {"a host on the network", {{"Host", "servidor.loja"}}, "require"},
        {"an address", {{"Host", "192.168.0.10"}}, "require"},
        {"turned off", {{"Host", "servidor.loja"}, {"SslMode", "disable"}}, "disable"},
        {"stronger", {{"Host", "servidor.loja"}, {"SslMode", "verify-full"}}, "verify-full"},
        {"no host: libpq's socket or PGHOST", {}, "require"},
        {"a socket's folder", {{"Host", "/var/run/postgresql"}}, ""},
        {"an abstract socket", {{"Host", "@pg"}}, ""},
        {"sockets only", {{"Host", "/run/a,/run/b"}}, ""},
        {"a socket and a network host", {{"Host", "/run/a, servidor.loja"}}, "require"},
        {"a service", {{"Service", "loja"}}, ""},
        {"a service with its mode", {{"Service", "loja"}, {"SslMode", "require"}}, "require"},
    };
    for (const SslCase& c : cases) {
        QTemporaryDir dir;
        Settings settings(dir.path());
        settings.setValue(QStringLiteral("Database/Engine"), QStringLiteral("postgresql"));
        for (const auto& [key, value] : c.values)
            settings.setValue(QStringLiteral("Database/") + QLatin1String(key),
                              QString::fromUtf8(value));
        const QString mode = QString::fromUtf8(c.mode);
        EXPECT_EQ(serverSslMode(settings), mode) << c.what;
        const QString line = serverConnection(settings);
        if (mode.isEmpty())
            EXPECT_FALSE(line.contains(QStringLiteral("sslmode"))) << c.what;
        else
            EXPECT_TRUE(line.contains(QStringLiteral("sslmode='%1'").arg(mode)))
                << c.what << ": " << line.toStdString();
    }
}

}  // namespace
