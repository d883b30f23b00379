#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace morven {

struct ConnectionParams;

// The installation's settings file, morven.ini in the data folder, kept
// readable by its owner only. It holds the database password and the key
// derivation parameters the database was created with, and the other
// installation settings (maker, help pages, backup folder, calculator).
class Settings {
  public:
    static constexpr int kDefaultKdfIterations = 256000;
    static constexpr int kDefaultCipherPageSize = 4096;
    static QString fileName() { return QStringLiteral("morven.ini"); }
    static QString databaseFileName() { return QStringLiteral("DBMorven.db"); }

    explicit Settings(const QString& dataDir);
    ~Settings();

    QString dataDir() const { return dataDir_; }
    QString filePath() const;
    QString databasePath() const;
    bool exists() const;

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);  // writes at once, owner-only

    QString databasePassword() const;
    int kdfIterations() const;
    int cipherPageSize() const;
    // Database password, generated once and saved when missing.
    void ensureDatabasePassword();
    ConnectionParams connectionParams(bool create) const;

    // 20 random characters mixing lower-case and capital letters, accented
    // letters and digits.
    static QString generatePassword();

  private:
    void save();
    QString dataDir_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace morven
