#pragma once

#include <QValidator>

#include "typed_text.h"

namespace morven {

// Letters typed into a one-line box become capitals; control characters are
// dropped, as in every one-line text box.
class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        dropControlCharacters(input, TextLines::One, &pos);
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace morven
