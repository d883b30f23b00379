#include "server_settings.h"

#include <QStringList>
#include <utility>

#include "settings.h"

namespace morven {

namespace {

QString databaseValue(const Settings& settings, const char* key) {
    return settings.value(QStringLiteral("Database/") + QLatin1String(key)).toString();
}

}  // namespace

bool usesServer(const Settings& settings) {
    return databaseValue(settings, "Engine")
               .trimmed()
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

QString serverConnection(const Settings& settings) {
    const std::pair<const char*, const char*> keys[] = {
        {"Service", "service"}, {"Host", "host"}, {"Port", "port"},
        {"Name", "dbname"},     {"User", "user"}, {"Password", "password"},
        {"SslMode", "sslmode"},
    };
    QStringList parts;
    for (const auto& [key, keyword] : keys) {
        QString v = databaseValue(settings, key);
        if (v.isEmpty()) continue;
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        parts << QStringLiteral("%1='%2'").arg(QLatin1String(keyword), v);
    }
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

}  // namespace morven
