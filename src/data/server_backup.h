#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace morven {

class Settings;

// Backups of the shop's database on the server ([Database] Engine=postgresql),
// made with the server's own tools, pg_dump and pg_restore, run as child
// processes with an argument list; the connection values reach them through
// their environment (PGHOST, PGPASSWORD, ...), never on a command line.
//  - backup: pg_dump --format=custom into a temporary file beside the target,
//    renamed into place once the tool has finished well;
//  - restore: the dump is restored into a new database, which must then meet
//    the rules of a restore (restore_check.h: every table and column of the
//    catalog, a version not newer than this program's, no trigger, view,
//    rule or function the program does not create), each table readable to
//    its last row; only
//    then, connected to the maintenance database "postgres" and with no
//    other workstation connected, the current database is renamed to a dated
//    name (kept) and the new one takes its name.
// The program's own connection must be closed while these run. Every failure
// throws DataError with a Portuguese text (and the tool's text when it has
// one); nothing is replaced then.
class ServerBackup {
  public:
    explicit ServerBackup(const Settings& settings);

    void backup(const QString& target) const;

    // Returns the name the replaced database is kept under.
    QString restore(const QString& dump, const QDateTime& now) const;

    // The tool's path: the newest version of /usr/lib/postgresql/*/bin, else
    // the PATH; empty when it is not installed.
    static QString tool(const QString& name);

    // <name>_restauro_AAAAMMDD_HHMMSS and <name>_antes_AAAAMMDD_HHMMSS.
    static QString restoreName(const QString& database, const QDateTime& now);
    static QString keptName(const QString& database, const QDateTime& now);

  private:
    // Runs the tool on database (the shop's when empty); throws on failure.
    void run(const QString& name, const QStringList& arguments, const QString& database,
             const QString& failure) const;
    QProcessEnvironment environment(const QString& database) const;
    QString currentDatabase() const;
    // Throws unless database, restored from dump, meets the rules of a
    // restore (restore_check.h), once upgraded when older, and each of its
    // tables reads to its last row.
    void check(const QString& database, const QString& dump) const;

    const Settings& settings_;
};

}  // namespace morven
