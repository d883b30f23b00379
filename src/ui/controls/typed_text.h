#pragma once

#include <QString>
#include <QValidator>

namespace morven {

// Control characters (below 32) that reach a text box by typing, pasting,
// dropping or an input method are not part of a shop's data: the data-aware
// text controls drop them on input. A multi-line text keeps tab and line
// breaks; a one-line text keeps none of them.
enum class TextLines { One, Many };

bool isKeptCharacter(QChar c, TextLines lines);

// Removes the characters that are not kept, and the halves of an emoji (a
// character beyond the basic plane) whose other half a length limit cut off. When cursor is given
// (a position in text), it moves back by the characters removed before it. True when anything was
// removed.
bool dropControlCharacters(QString& text, TextLines lines, int* cursor = nullptr);

// The validator of a one-line text box: every input is acceptable once its
// control characters are dropped (the box keeps its cursor in place).
class OneLineTextValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The validator of a one-line box whose letters are typed as capitals (a
// document number, a search text): the one-line rule, then upper case.
class UpperCaseValidator : public OneLineTextValidator {
    Q_OBJECT

  public:
    using OneLineTextValidator::OneLineTextValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace morven
