#include "typed_text.h"

namespace morven {

bool isKeptCharacter(QChar c, TextLines lines) {
    if (c.unicode() >= 32) return true;
    return lines == TextLines::Many &&
           (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'));
}

namespace {

// Half of a character beyond the basic plane (an emoji) without its other
// half: what is left when a box's length limit cuts the pair.
bool isUnpairedHalf(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

}  // namespace

bool dropControlCharacters(QString& text, TextLines lines, int* cursor) {
    qsizetype kept = 0;
    int removedBeforeCursor = 0;
    const QString typed = text;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (isKeptCharacter(typed.at(i), lines) && !isUnpairedHalf(typed, i))
            text[kept++] = typed.at(i);
        else if (cursor && i < *cursor)
            ++removedBeforeCursor;
    }
    if (kept == text.size()) return false;
    text.truncate(kept);
    if (cursor) *cursor -= removedBeforeCursor;
    return true;
}

QValidator::State OneLineTextValidator::validate(QString& input, int& pos) const {
    dropControlCharacters(input, TextLines::One, &pos);
    return Acceptable;
}

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const {
    OneLineTextValidator::validate(input, pos);
    input = input.toUpper();
    return Acceptable;
}

}  // namespace morven
