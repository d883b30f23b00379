/*
 * Decides from a small text marker beside the database whether a generated shop can be reused. The
 * marker begins with the scale and generator version, compared as a prefix, and ends with the last
 * day. It is to be written once generation has succeeded, since a database without it counts as
 * Foreign.
 */
#include "generate.h"

#include <QDir>
#include <QFile>

#include "data_error.h"
#include "database.h"
#include "settings.h"

namespace morven::bench {

namespace {

// Changes whenever the generated rows change, so that an older database is
// not reused.
constexpr int kGeneratorVersion = 5;

const QString kLastDayKey = QStringLiteral("Ultimo dia ");

QString markerPath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("bench_rows.txt"));
}

// What decides whether a shop can be reused; the last day is only recorded.
QString markerKey(double scale) {
    // Scale 1 gives "Escala 1" and "Gerador 5"; the closing line break keeps version 5 from
    // matching a marker of version 50.
    return QStringLiteral("Loja de dez anos\nEscala %1\nGerador %2\n")
        .arg(scale)
        .arg(kGeneratorVersion);
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

FolderState inspectFolder(const QString& dir, double scale) {
    Settings settings(dir);
    const bool database = QFile::exists(settings.databasePath());
    const QString marker = readFile(markerPath(dir));
    // Tested before the marker, so that a marker left without its database still means Empty.
    if (!database) return FolderState::Empty;
    if (marker.isEmpty()) return FolderState::Foreign;
    return marker.startsWith(markerKey(scale)) ? FolderState::Matching : FolderState::Different;
}

void removeGenerated(const QString& dir) {
    Settings settings(dir);
    Database::discard(settings);
    QFile::remove(settings.filePath());
    // The marker goes last: if the removal stops earlier, a remaining database is still recognised
    // as generated.
    QFile::remove(markerPath(dir));
}

void writeMarker(const QString& dir, double scale, const QDate& lastDay) {
    QFile f(markerPath(dir));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DataError(QStringLiteral("Não foi possível gravar %1.").arg(markerPath(dir)));
    f.write((markerKey(scale) + kLastDayKey + lastDay.toString(Qt::ISODate) + QLatin1Char('\n'))
                .toUtf8());
}

QDate generatedLastDay(const QString& dir) {
    for (const QString& line : readFile(markerPath(dir)).split(QLatin1Char('\n')))
        if (line.startsWith(kLastDayKey))
            return QDate::fromString(line.mid(kLastDayKey.size()), Qt::ISODate);
    return {};
}

}  // namespace morven::bench
