#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace morven {

// The one error type of the data layer: a Portuguese text meant for the user,
// optionally followed by the database engine's own text. Its kind tells the
// refusals a screen may answer in its own words apart from the rest.
class DataError : public std::runtime_error {
  public:
    enum class Kind {
        Refused,    // anything else
        Duplicate,  // a unique index already holds these values (table, columns)
        Conflict,   // another copy of the program changed or removed the row meanwhile
    };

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

    static DataError duplicate(const QString& message, const QString& engineText,
                               const QString& table, const QStringList& columns) {
        DataError e(message, engineText);
        e.kind_ = Kind::Duplicate;
        e.table_ = table;
        e.columns_ = columns;
        return e;
    }
    static DataError conflict(const QString& message) {
        DataError e(message);
        e.kind_ = Kind::Conflict;
        return e;
    }

    QString message() const { return message_; }
    QString engineText() const { return engineText_; }
    QString fullText() const { return compose(message_, engineText_); }
    bool isDamage() const { return damage_; }
    Kind kind() const { return kind_; }
    // True when a unique index over this one column of the table refused a row.
    bool isDuplicateOf(const QString& table, const QString& column) const {
        return kind_ == Kind::Duplicate && table_.compare(table, Qt::CaseInsensitive) == 0 &&
               columns_.size() == 1 && columns_.front().compare(column, Qt::CaseInsensitive) == 0;
    }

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
    Kind kind_ = Kind::Refused;
    QString table_;
    QStringList columns_;
};

}  // namespace morven
