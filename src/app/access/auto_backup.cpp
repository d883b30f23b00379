#include "auto_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "activity_log.h"
#include "backup_engine.h"
#include "data_error.h"
#include "server_backup.h"
#include "server_settings.h"
#include "settings.h"

namespace morven {

namespace {

const QString kOn = QStringLiteral("BackupAutomatico/Ativo");
const QString kDaily = QStringLiteral("BackupAutomatico/CopiasDiarias");
const QString kMonthly = QStringLiteral("BackupAutomatico/CopiasMensais");
const QString kLastAuto = QStringLiteral("BackupAutomatico/UltimaCopia");
const QString kLastBackup = QStringLiteral("Backup/Ultimo");

int count(const Settings& settings, const QString& key, int fallback) {
    bool ok = false;
    int n = settings.value(key, fallback).toInt(&ok);
    return ok && n >= 0 ? n : fallback;
}

// The dates of the automatic copies of one kind (.bkp of the file, .dump of
// the server) in folder.
QList<QDate> copiesIn(const QString& folder, bool server) {
    const QRegularExpression pattern(QStringLiteral("^Morven_auto_(\\d{4}-\\d{2}-\\d{2})\\.") +
                                     (server ? QStringLiteral("dump$") : QStringLiteral("bkp$")));
    QList<QDate> dates;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) continue;
        QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
        if (date.isValid()) dates << date;
    }
    return dates;
}

}  // namespace

AutoBackupOptions AutoBackupOptions::read(const Settings& settings) {
    AutoBackupOptions options;
    options.on = settings.value(kOn, false).toBool();
    options.dailyCopies = count(settings, kDaily, kDefaultDailyCopies);
    options.monthlyCopies = count(settings, kMonthly, kDefaultMonthlyCopies);
    return options;
}

void AutoBackupOptions::write(Settings& settings) const {
    settings.setValue(kOn, on);
    settings.setValue(kDaily, dailyCopies);
    settings.setValue(kMonthly, monthlyCopies);
}

AutoBackup::AutoBackup(Settings& settings, std::function<QDateTime()> clock)
    : settings_(settings), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
}

bool AutoBackup::isDue() const {
    if (!AutoBackupOptions::read(settings_).on) return false;
    QDate last = QDate::fromString(settings_.value(kLastAuto).toString(), Qt::ISODate);
    // A copy dated after today was made with the clock ahead: it is no copy
    // of today's, and waiting for its day would leave the shop without any.
    return last != clock_().date();
}

QString AutoBackup::fileName(const QDate& date, bool server) {
    return QStringLiteral("Morven_auto_") + date.toString(Qt::ISODate) +
           (server ? QStringLiteral(".dump") : QStringLiteral(".bkp"));
}

QList<QDate> AutoBackup::toPrune(QList<QDate> copies, int dailyCopies, int monthlyCopies) {
    std::sort(copies.begin(), copies.end(), std::greater<>());
    std::set<QDate> kept;
    for (int i = 0; i < copies.size() && i < dailyCopies; ++i) kept.insert(copies[i]);
    int months = 0;
    int lastMonth = -1;
    for (const QDate& date : copies) {
        int month = date.year() * 12 + date.month();
        if (month == lastMonth) continue;  // not the newest of its month
        lastMonth = month;
        if (months++ >= monthlyCopies) break;
        kept.insert(date);
    }
    QList<QDate> pruned;
    for (const QDate& date : copies)
        if (!kept.count(date)) pruned << date;
    return pruned;
}

QStringList AutoBackup::run(const QString& database, const QString& folder,
                            const std::function<void(const QString&)>& step) {
    auto report = [&](const QString& text) {
        if (step) step(text);
    };
    const QDateTime now = clock_();
    report(QStringLiteral("Copiando o banco de dados…"));
    const bool server = usesServer(settings_);
    const QString target = QDir(folder).filePath(fileName(now.date(), server));
    if (server)
        ServerBackup(settings_).backup(target);
    else
        BackupEngine(settings_).backup(database, target);
    settings_.setValue(kLastAuto, now.date().toString(Qt::ISODate));
    recordBackup(settings_, now);
    logFailure_.clear();
    try {
        writeActivityOn(
            settings_,
            {action::kAutoBackup,
             {},
             0,
             QStringLiteral("%1, na pasta %2").arg(QFileInfo(target).fileName(), folder)},
            server ? QString() : database);
    } catch (const DataError& e) {
        logFailure_ = e.fullText();
    }

    report(QStringLiteral("Removendo as cópias antigas…"));
    AutoBackupOptions options = AutoBackupOptions::read(settings_);
    QStringList notRemoved;
    for (const QDate& date :
         toPrune(copiesIn(folder, server), options.dailyCopies, options.monthlyCopies)) {
        QString file = QDir(folder).filePath(fileName(date, server));
        if (!QFile::remove(file)) notRemoved << file;
    }
    return notRemoved;
}

void AutoBackup::recordBackup(Settings& settings, const QDateTime& when) {
    settings.setValue(kLastBackup, when.toString(Qt::ISODate));
}

QDateTime AutoBackup::lastBackup(const Settings& settings) {
    return QDateTime::fromString(settings.value(kLastBackup).toString(), Qt::ISODate);
}

QString AutoBackup::staleWarning() const {
    QDateTime last = lastBackup(settings_);
    if (!last.isValid())
        return QStringLiteral(
            "Nenhum backup do banco de dados foi feito ainda.\n"
            "Faça um backup em Ferramentas > Backup ou ligue o backup automático.");
    const QDate today = clock_().date();
    if (last.date() > today)
        return QStringLiteral(
                   "O último backup registrado tem data no futuro (%1): foi feito com o relógio "
                   "do computador adiantado e não conta como backup.\n"
                   "Acerte a data do computador e faça um backup em Ferramentas > Backup ou "
                   "ligue o backup automático.")
            .arg(last.date().toString(QStringLiteral("dd/MM/yyyy")));
    qint64 days = last.date().daysTo(today);
    if (days <= kStaleDays) return {};
    return QStringLiteral(
               "O último backup do banco de dados foi feito em %1, há %2 dias.\n"
               "Faça um backup em Ferramentas > Backup ou ligue o backup automático.")
        .arg(last.date().toString(QStringLiteral("dd/MM/yyyy")))
        .arg(days);
}

}  // namespace morven
