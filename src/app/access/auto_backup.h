#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace morven {

class Settings;

// The automatic backup's options, kept in the installation's settings.
struct AutoBackupOptions {
    static constexpr int kDefaultDailyCopies = 30;
    static constexpr int kDefaultMonthlyCopies = 12;

    bool on = false;
    int dailyCopies = kDefaultDailyCopies;
    int monthlyCopies = kDefaultMonthlyCopies;

    static AutoBackupOptions read(const Settings& settings);
    void write(Settings& settings) const;
};

// The encrypted copies the program makes by itself when it closes, at most
// one a day, named Morven_auto_AAAA-MM-DD.bkp in the backup folder (.dump,
// made with pg_dump, when the database is on a server). After each
// copy the older automatic copies are pruned: the newest dailyCopies are kept,
// and the newest copy of each of the monthlyCopies most recent months that
// have one. Copies made in the backup window are never pruned.
class AutoBackup {
  public:
    static constexpr int kStaleDays = 7;

    // clock gives the current moment (the real one when empty).
    explicit AutoBackup(Settings& settings, std::function<QDateTime()> clock = {});

    // On, and no automatic copy made today (one dated after today, made with
    // the clock ahead, counts as none).
    bool isDue() const;

    // Makes today's copy of database in folder, writes it to the activity
    // log and prunes the older copies; step reports each stage's text for a
    // progress display. Throws DataError (nothing logged or pruned) when the
    // copy fails; returns the files that could not be removed.
    QStringList run(const QString& database, const QString& folder,
                    const std::function<void(const QString&)>& step = {});
    // Why the last copy made could not be written to the activity log; empty
    // when it was.
    QString logFailure() const { return logFailure_; }

    // The warning of a backup older than kStaleDays, or none at all (one
    // dated after today counts as none, and the warning says why); empty
    // when the last backup is recent.
    QString staleWarning() const;

    // Remembers a backup made now (automatic or from the backup window).
    static void recordBackup(Settings& settings, const QDateTime& when);
    static QDateTime lastBackup(const Settings& settings);

    // Morven_auto_AAAA-MM-DD.bkp, or .dump for a pg_dump of the server.
    static QString fileName(const QDate& date, bool server = false);
    // The dates of the copies the rule removes, among the dates of the copies there are.
    static QList<QDate> toPrune(QList<QDate> copies, int dailyCopies, int monthlyCopies);

  private:
    Settings& settings_;
    std::function<QDateTime()> clock_;
    QString logFailure_;
};

}  // namespace morven
