#pragma once

#include <QString>
#include <stdexcept>

namespace morven {

// The one error type of the data layer: a Portuguese text meant for the user,
// optionally followed by the database engine's own text.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const QString& message, const QString& engineText = {})
        : std::runtime_error(compose(message, engineText).toStdString()),
          message_(message),
          engineText_(engineText) {}

    QString message() const { return message_; }
    QString engineText() const { return engineText_; }
    QString fullText() const { return compose(message_, engineText_); }

  private:
    static QString compose(const QString& message, const QString& engineText) {
        return engineText.isEmpty() ? message : message + QStringLiteral("\n\n") + engineText;
    }

    QString message_;
    QString engineText_;
};

}  // namespace morven
