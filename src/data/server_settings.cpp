#include "server_settings.h"

#include <libpq-fe.h>

#include <QStringList>
#include <utility>

#include "pg_connection.h"
#include "settings.h"

namespace morven {

namespace {

QString databaseValue(const Settings& settings, const char* key) {
    return settings.value(QStringLiteral("Database/") + QLatin1String(key)).toString();
}

// A host of libpq's line is a Unix socket when it is a folder's path (or
// an abstract socket's name, "@..."); a list of hosts is when every one is.
bool onlySockets(const QString& hosts) {
    if (hosts.trimmed().isEmpty()) return false;
    for (const QString& host : hosts.split(QLatin1Char(','))) {
        const QString h = host.trimmed();
        if (!h.startsWith(QLatin1Char('/')) && !h.startsWith(QLatin1Char('@'))) return false;
    }
    return true;
}

}  // namespace

bool usesServer(const Settings& settings) {
    return databaseValue(settings, "Engine")
               .trimmed()
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

QString serverSslMode(const Settings& settings) {
    const QString written = databaseValue(settings, "SslMode").trimmed();
    if (!written.isEmpty()) return written;
    if (!databaseValue(settings, "Service").isEmpty()) return {};
    // No Host is libpq's default socket, or PGHOST: asking costs nothing on
    // a socket, where libpq leaves the mode aside.
    if (onlySockets(databaseValue(settings, "Host"))) return {};
    return QStringLiteral("require");
}

QString serverConnection(const Settings& settings) {
    const std::pair<const char*, const char*> keys[] = {
        {"Service", "service"}, {"Host", "host"}, {"Port", "port"},
        {"Name", "dbname"},     {"User", "user"}, {"Password", "password"},
    };
    auto quoted = [](QString v) {
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    QStringList parts;
    for (const auto& [key, keyword] : keys) {
        const QString v = databaseValue(settings, key);
        if (!v.isEmpty()) parts << QLatin1String(keyword) + QLatin1Char('=') + quoted(v);
    }
    const QString ssl = serverSslMode(settings);
    if (!ssl.isEmpty()) parts << QStringLiteral("sslmode=") + quoted(ssl);
    parts << QStringLiteral("application_name='Morven'");
    return parts.join(QLatin1Char(' '));
}

QString serverDescription(const Settings& settings) {
    if (!databaseValue(settings, "Service").isEmpty())
        return QStringLiteral("serviço %1").arg(databaseValue(settings, "Service"));
    const QString host = databaseValue(settings, "Host");
    const QString port = databaseValue(settings, "Port");
    return QStringLiteral("%1 em %2%3")
        .arg(databaseValue(settings, "Name"), host.isEmpty() ? QStringLiteral("localhost") : host,
             port.isEmpty() ? QString() : QLatin1Char(':') + port);
}

bool isEncrypted(Connection& connection) {
    auto* server = dynamic_cast<PgConnection*>(&connection);
    return server && server->isOpen() && PQsslInUse(server->handle()) == 1;
}

}  // namespace morven
