#pragma once

#include <QDateTime>
#include <QString>

namespace morven {

class Settings;

// Copies of the shop's encrypted database file, made through the database
// engine with the installation's key and key-derivation parameters:
//  - a copy is exported (ATTACH ... KEY, sqlcipher_export) into a temporary
//    file beside its target, checked, and only then renamed into place, so
//    that no half-written or unencrypted file is ever left under the target's
//    name;
//  - a file that is put in place of a database must open with the key, pass
//    the engine's integrity check and meet the rules of a restore
//    (restore_check.h): every table and column of the catalog, a version
//    not newer than this program's, nothing the program does not create.
// The program's own connection must be closed while these run. Every failure
// throws DataError with a Portuguese text (and the engine's text when it has
// one); the files are then as they were.
class BackupEngine {
  public:
    explicit BackupEngine(const Settings& settings);
    BackupEngine(QString password, int kdfIterations, int cipherPageSize);

    // A consistent encrypted copy of the database at source, written at
    // target (an existing target is replaced).
    void backup(const QString& source, const QString& target) const;

    // Compacts the database into repairFileName() beside it, checks the
    // result and puts it in place of the database.
    void repair(const QString& database) const;

    // Puts a checked copy of source at target (an older backup is brought up
    // to this version on the copy). When target existed it is kept
    // beside it as safetyCopyName(target, now), whose path is returned (empty
    // when there was nothing to keep).
    QString restore(const QString& source, const QString& target, const QDateTime& now) const;

    // Throws unless file opens with the key, passes the integrity check and
    // holds this program's tables.
    void check(const QString& file) const;

    // DBMorven.db → DBMorven2.db, in the same folder.
    static QString repairFileName(const QString& database);
    // DBMorven.db → DBMorven_antes_da_restauracao_AAAA-MM-DD_HHMMSS.db.
    static QString safetyCopyName(const QString& database, const QDateTime& now);

  private:
    // check(file), naming shown in its messages.
    void checkAs(const QString& file, const QString& shown) const;
    // The rules of a restore on the copy at file; an older copy is upgraded
    // before its last look.
    void checkRestorable(const QString& file, const QString& shown) const;
    void exportTo(const QString& source, const QString& target) const;

    QString password_;
    int kdfIterations_;
    int cipherPageSize_;
};

}  // namespace morven
