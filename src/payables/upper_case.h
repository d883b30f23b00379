#pragma once

#include <QValidator>

namespace morven {

// Letters typed into a box become capitals.
class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace morven
