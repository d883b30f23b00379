// The settings file as it may be found in a data folder: any content reads,
// the key derivation numbers are always usable, and a password generated into
// a file that had none is either refused with a DataError (a file that does
// not read as settings is never overwritten) or read back by the next start.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "connection.h"
#include "data_error.h"
#include "fuzz_support.h"
#include "settings.h"

using namespace morven;

namespace {

QTemporaryDir* scratch = nullptr;
int folderNo = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt("fuzz_settings");
    // In memory when the system has it: every input is a file written.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    scratch = new QTemporaryDir(base + QStringLiteral("/fuzz_settings-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new folder each time: a file rewritten within the same second would
    // otherwise be taken from the settings cache.
    const QString dir = scratch->filePath(QString::number(++folderNo));
    QDir().mkpath(dir);
    {
        QFile file(QDir(dir).filePath(Settings::fileName()));
        if (!file.open(QIODevice::WriteOnly)) fuzz::fail("scratch file", file.fileName());
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        Settings settings(dir);
        FUZZ_CHECK(settings.kdfIterations() > 0, fuzz::textOf(data, size));
        FUZZ_CHECK(settings.cipherPageSize() > 0, fuzz::textOf(data, size));
        ConnectionParams params = settings.connectionParams(false);
        FUZZ_CHECK(params.password == settings.databasePassword(), fuzz::textOf(data, size));
        for (const char* key :
             {"Maker/Name", "Pages/Help", "Backup/Folder", "Backup/Ultimo", "Login/PwHashLimits",
              "Vendas/AvisoPrecoMinimo", "BackupAutomatico/CopiasDiarias", "Tools/Calculator"})
            settings.value(QString::fromLatin1(key)).toString();

        if (settings.databasePassword().isEmpty() && size % 2 == 0) {
            bool saved = true;
            try {
                settings.ensureDatabasePassword();
            } catch (const DataError&) {
                saved = false;
            }
            if (saved) {
                const QString password = settings.databasePassword();
                FUZZ_CHECK(password.size() == 20, password);
                Settings reread(dir);
                FUZZ_CHECK(reread.databasePassword() == password, fuzz::textOf(data, size));
            }
        }
    }
    QDir(dir).removeRecursively();
    return 0;
}
