#pragma once

#include <QString>

namespace morven {

// File operations that keep a database file whole through a power cut or a
// kill. Each throws DataError with a Portuguese text when it fails.

// False when a file exists but cannot be read now (not a regular file, or
// refused); true when it can, or when there is none.
bool isReadableFile(const QString& path);

// Throws DataError, saying what to do about it, when path is a symbolic link
// (the program would read or write where it points); a missing path passes.
void requireNoLink(const QString& path);

// Removes the rollback journal, write-ahead log and memory index of a
// database file (the ones that exist).
void removeDatabaseCompanions(const QString& path);
// Removes them and then the database file itself.
void removeDatabaseFiles(const QString& path);

// A file being made by this process: created (or opened) readable and
// writable by its owner only, and locked against other processes until the
// object ends (or the process does, however it ends).
class LockedFile {
  public:
    // Throws DataError, also when another process holds the lock or path is
    // a symbolic link (never followed).
    explicit LockedFile(const QString& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Empties the file (and restricts it to its owner, had it been opened).
    void empty();
    // Makes what was written to the file (through any descriptor) durable.
    void sync();

  private:
    QString path_;
    int fd_ = -1;
};

// Copies the file from to the new file to (readable and writable by its owner
// only), its bytes and name made durable before it returns. The name appears
// only when the copy is whole; a copy that fails is removed; an existing to is
// never replaced.
void copyFile(const QString& from, const QString& to);

// Creates the new empty file path, readable and writable by its owner only;
// an existing name (a file, or a symbolic link) is refused, never followed.
void createOwnerOnlyFile(const QString& path);

// Writes bytes as the whole of the file path, readable and writable by its
// owner only from its first byte: they go to a hidden file of the same
// folder, made durable, which then takes the name in one step (replacing a
// file, or a symbolic link, that had it; a link's target is never written).
void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes);

// What a failed file operation's system error means, in Portuguese.
QString fileFaultText(int error);

// Gives the file from the name to (in the same folder) in one step, refusing
// to replace an existing to; the new name is made durable.
void renameIntoPlace(const QString& from, const QString& to);

}  // namespace morven
