/*
 * Copies a data folder file by file, opens the database in one, and reduces query results to
 * values that can be compared. The query helpers work on a connection the caller already opened
 * and read their statements to the end. No state is kept between calls.
 */
#include "crash_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cmath>

#include "data_error.h"
#include "database.h"
#include "settings.h"

namespace morven::crash {

void copyFolder(const QString& from, const QString& to) {
    QDir source(from);
    // Only files are visited, so empty sub-folders are not recreated.
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so an existing target has to go first.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            throw DataError(
                QStringLiteral("Não foi possível copiar %1 para %2.").arg(file, target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

std::unique_ptr<Connection> openShop(const QString& dir) {
    Settings settings(dir);
    return Database::open(settings, false);
}

QString integrityOf(Connection& connection) {
    auto st = connection.prepareNative(QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    // A damaged file can give several rows, joined below into one text.
    while (st->step()) {
        auto t = st->cellText(0);
        lines << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    return lines.join(QLatin1Char(' '));
}

std::int64_t countOf(Connection& connection, const QString& sql, const Params& params) {
    return connection.scalar(sql, params).toInteger();
}

// A null number counts as 0, and when a key repeats the last row wins.
std::map<std::int64_t, double> numbersByKey(Connection& connection, const QString& sql) {
    std::map<std::int64_t, double> values;
    auto st = connection.prepare(sql);
    while (st->step())
        values[st->cellInt(0)] =
            st->cellKind(1) == Statement::CellKind::Null ? 0.0 : st->cellReal(1);
    return values;
}

std::set<std::int64_t> keysOf(Connection& connection, const QString& sql) {
    std::set<std::int64_t> keys;
    auto st = connection.prepare(sql);
    while (st->step()) keys.insert(st->cellInt(0));
    return keys;
}

bool sameQuantity(double a, double b) {
    // The tolerance is absolute: 0.1 + 0.2 matches 0.3, while 2.0 and 2.00001 differ.
    return std::fabs(a - b) < 1e-6;
}

}  // namespace morven::crash
