#include "file_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data_error.h"

namespace morven {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemText(int error) {
    return fileFaultText(error);
}

// Makes a change of the folder's names (a new or renamed file) durable.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void removeFile(const QString& file) {
    if (QFile::exists(file) && !QFile::remove(file))
        throw DataError(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(native(file)));
}

}  // namespace

QString fileFaultText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral(
                "Não há espaço no disco para gravar o arquivo (disco cheio ou arquivo grande "
                "demais para ele). Libere espaço no disco e tente novamente.");
        case EROFS:
        case EACCES:
        case EPERM:
            return QStringLiteral(
                "O arquivo ou a pasta não pode ser gravado: é somente leitura ou falta permissão. "
                "Confira o disco e as permissões e tente novamente.");
        case EIO:
            return QStringLiteral(
                "O disco não aceitou a leitura ou a gravação (desconectado ou com defeito). "
                "Confira o disco e tente novamente.");
        case ENOENT:
            return QStringLiteral("O arquivo ou a pasta não existe mais.");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool isReadableFile(const QString& path) {
    if (!QFile::exists(path)) return true;
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

void requireNoLink(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return;
    throw DataError(
        QStringLiteral("O arquivo %1 é um link simbólico (aponta para %2). O programa não abre nem "
                       "grava arquivos por um link: apague o link, ou ponha no lugar dele o "
                       "próprio arquivo, e abra o programa de novo.")
            .arg(native(path), native(QFileInfo(path).symLinkTarget())));
}

void removeDatabaseCompanions(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        removeFile(path + QLatin1String(suffix));
}

void removeDatabaseFiles(const QString& path) {
    // The companions first: a main file left alone still marks the set.
    removeDatabaseCompanions(path);
    removeFile(path);
}

LockedFile::LockedFile(const QString& path) : path_(path) {
    requireNoLink(path);
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                 0600);
    if (fd_ < 0)
        throw DataError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(native(path)),
                        systemText(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw DataError(QStringLiteral("O arquivo %1 está sendo gravado por outro programa "
                                           "(outra cópia deste?). Tente novamente mais tarde.")
                                .arg(native(path)));
        throw DataError(QStringLiteral("Não foi possível reservar o arquivo %1.").arg(native(path)),
                        systemText(error));
    }
}

LockedFile::~LockedFile() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with it
}

void LockedFile::empty() {
    if (::fchmod(fd_, S_IRUSR | S_IWUSR) != 0 || ::ftruncate(fd_, 0) != 0)
        throw DataError(
            QStringLiteral("Não foi possível preparar o arquivo %1.").arg(native(path_)),
            systemText(errno));
}

void LockedFile::sync() {
    if (::fsync(fd_) != 0)
        throw DataError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(native(path_)),
                        systemText(errno));
}

namespace {

// Writes every byte of the buffer, through short writes and interruptions.
bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the open source into the open target; the errno of the first
// failure, or 0.
int copyBytes(int source, int target) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        if (!writeAll(target, buffer, got)) return errno;
    }
    return ::fsync(target) == 0 ? 0 : errno;
}

}  // namespace

void copyFile(const QString& from, const QString& to) {
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        throw DataError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(native(from)),
                        systemText(errno));
    if (QFile::exists(to)) {
        ::close(source);
        throw DataError(QStringLiteral("O arquivo %1 já existe.").arg(native(to)));
    }
    // The bytes go to a hidden file of the same folder, which takes the name
    // only when whole: a copy cut short never stands under the name.
    QByteArray partial = QFile::encodeName(QFileInfo(to).absolutePath()) + "/.copia_XXXXXX";
    const int out = ::mkostemp(partial.data(), O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(source);
        throw DataError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(native(to)),
                        systemText(error));
    }
    int error = copyBytes(source, out);
    ::close(source);
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        throw DataError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(native(to)),
                        systemText(error));
    }
    try {
        renameIntoPlace(QFile::decodeName(partial), to);
    } catch (...) {
        ::unlink(partial.constData());
        throw;
    }
}

void createOwnerOnlyFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw DataError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(native(path)),
                        systemText(errno));
    // Whatever the process's file mode mask.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes) {
    QByteArray partial = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.gravando_XXXXXX";
    const int out = ::mkostemp(partial.data(), O_CLOEXEC);
    if (out < 0)
        throw DataError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(native(path)),
                        systemText(errno));
    int error = 0;
    if (!writeAll(out, bytes.constData(), bytes.size()) || ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(partial.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        throw DataError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(native(path)),
                        systemText(error));
    }
    syncFolder(QFileInfo(path).absolutePath());
}

void renameIntoPlace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        // A file system without the atomic refusal: checked first instead.
        if (QFile::exists(to)) {
            errno = EEXIST;
        } else {
            result = std::rename(source.constData(), target.constData());
        }
    }
    if (result != 0) {
        const int error = errno;
        if (error == EEXIST)
            throw DataError(QStringLiteral("O arquivo %1 já existe.").arg(native(to)));
        throw DataError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(native(to)),
                        systemText(error));
    }
    syncFolder(QFileInfo(to).absolutePath());
}

}  // namespace morven
