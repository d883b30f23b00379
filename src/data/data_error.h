#pragma once

#include <QString>
#include <stdexcept>

namespace morven {

// The one error type of the data layer: a Portuguese text meant for the user,
// optionally followed by the database engine's own text.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const QString& message, const QString& engineText = {})
        : DataError(message, engineText, false) {}

    // The engine found the database file damaged (a malformed page, a page
    // that does not decrypt): whatever was being done, the user is told
    // plainly to restore a backup.
    static DataError damaged(const QString& engineText = {}) {
        return DataError(damagedText(), engineText, true);
    }
    static QString damagedText() {
        return QStringLiteral(
            "O banco de dados está danificado e não pode ser usado com segurança. Restaure o "
            "backup mais recente em \"Ferramentas\" > \"Backup\" > \"Restaurar\".");
    }

    QString message() const { return message_; }
    QString engineText() const { return engineText_; }
    QString fullText() const { return compose(message_, engineText_); }
    bool isDamage() const { return damage_; }

  private:
    DataError(const QString& message, const QString& engineText, bool damage)
        : std::runtime_error(compose(message, engineText).toStdString()),
          message_(message),
          engineText_(engineText),
          damage_(damage) {}

    static QString compose(const QString& message, const QString& engineText) {
        return engineText.isEmpty() ? message : message + QStringLiteral("\n\n") + engineText;
    }

    QString message_;
    QString engineText_;
    bool damage_ = false;
};

}  // namespace morven
