/*
 * Keeps the installation's settings in an ini file in the data folder and builds from them the
 * parameters that open the database. Reads are answered by one QSettings object, while each change
 * goes through save(), which checks the path and keeps the file owner-only. For a new database,
 * ensureDatabasePassword() has to run before connectionParams(), or the password handed over is
 * empty.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

#include "connection.h"
#include "data_error.h"
#include "file_steps.h"

namespace morven {

namespace {

const QString kPassword = QStringLiteral("Database/Password");
const QString kKdf = QStringLiteral("Database/KdfIterations");
const QString kPageSize = QStringLiteral("Database/CipherPageSize");

void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

// The path is made absolute once, so a later change of working directory does not move the file.
Settings::Settings(const QString& dataDir) : dataDir_(QDir(dataDir).absolutePath()) {
    settings_ = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
Settings::~Settings() = default;

QString Settings::filePath() const {
    return QDir(dataDir_).filePath(fileName());
}
QString Settings::databasePath() const {
    return QDir(dataDir_).filePath(databaseFileName());
}
bool Settings::exists() const {
    return QFile::exists(filePath());
}

QVariant Settings::value(const QString& key, const QVariant& fallback) const {
    return settings_->value(key, fallback);
}

// The value is in memory before save() runs: if that throws, value() still returns the new one and
// a later save writes it.
void Settings::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    save();
}

void Settings::save() {
    // A link would have the file it points to overwritten.
    requireNoLink(filePath());
    // A file that cannot be read is left alone: its values (the database
    // password) stay as read, and the change is written once it can be.
    if (!isReadableFile(filePath()))
        throw DataError(QStringLiteral("Não foi possível gravar as configurações em %1: o arquivo "
                                       "não pode ser lido.")
                            .arg(QDir::toNativeSeparators(filePath())));
    // Create the file owner-only before the first write reaches it.
    if (!QFile::exists(filePath())) {
        QFile f(filePath());
        if (f.open(QIODevice::WriteOnly)) f.close();
        restrictToOwner(filePath());
    }
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw DataError(QStringLiteral("Não foi possível gravar as configurações em %1.")
                            .arg(QDir::toNativeSeparators(filePath())));
    // Set again after the sync, which may put a new file in place of the old one; a file that
    // already existed with wider permissions is narrowed too.
    restrictToOwner(filePath());
}

QString Settings::databasePassword() const {
    return settings_->value(kPassword).toString();
}

// Text that is not a number reads as 0, so "abc", 0 and -5 all give 256000.
int Settings::kdfIterations() const {
    int v = settings_->value(kKdf, kDefaultKdfIterations).toInt();
    return v > 0 ? v : kDefaultKdfIterations;
}

int Settings::cipherPageSize() const {
    int v = settings_->value(kPageSize, kDefaultCipherPageSize).toInt();
    return v > 0 ? v : kDefaultCipherPageSize;
}

// An existing password is kept, since the database opens only with the one it was created with.
// The values go straight to settings_ so that a single save() writes them together.
void Settings::ensureDatabasePassword() {
    if (!databasePassword().isEmpty()) return;
    settings_->setValue(kPassword, generatePassword());
    if (!settings_->contains(kKdf)) settings_->setValue(kKdf, kDefaultKdfIterations);
    if (!settings_->contains(kPageSize)) settings_->setValue(kPageSize, kDefaultCipherPageSize);
    save();
}

ConnectionParams Settings::connectionParams(bool create) const {
    ConnectionParams p;
    p.path = databasePath();
    p.password = databasePassword();
    p.kdfIterations = kdfIterations();
    p.cipherPageSize = cipherPageSize();
    p.create = create;
    return p;
}

// Leaves out l, I, O, 0 and 1, which are easily misread.
QString Settings::generatePassword() {
    const QString lower = QStringLiteral("abcdefghijkmnopqrstuvwxyz");
    const QString upper = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");
    const QString accented = QStringLiteral("áéíóúâêôãõçÁÉÍÓÚÂÊÔÃÕÇ");
    const QString digits = QStringLiteral("23456789");
    const QString all = lower + upper + accented + digits;
    auto* rng = QRandomGenerator::system();
    auto pick = [&](const QString& from) {
        return from.at(rng->bounded(static_cast<int>(from.size())));
    };
    QString pw;
    // One of each kind, then the rest from all kinds, then shuffled.
    pw += pick(lower);
    pw += pick(upper);
    pw += pick(accented);
    pw += pick(digits);
    while (pw.size() < 20) pw += pick(all);
    // Fisher-Yates shuffle, i from 19 down to 1 with j in 0..i. Without it the first four
    // positions would show their kind.
    for (int i = static_cast<int>(pw.size()) - 1; i > 0; --i) {
        int j = rng->bounded(i + 1);
        QChar t = pw[i];
        pw[i] = pw[j];
        pw[j] = t;
    }
    return pw;
}

}  // namespace morven
