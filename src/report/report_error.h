#pragma once

#include <QString>
#include <stdexcept>

namespace morven {

// A report built wrongly (a field that its dataset does not have, a sum
// without a field). Raised while the report is laid out.
class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

}  // namespace morven
