#include "typed_text.h"

namespace morven {

bool isKeptCharacter(QChar c, TextLines lines) {
    if (c.unicode() >= 32) return true;
    return lines == TextLines::Many &&
           (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'));
}

bool dropControlCharacters(QString& text, TextLines lines, int* cursor) {
    qsizetype kept = 0;
    int removedBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isKeptCharacter(text.at(i), lines))
            text[kept++] = text.at(i);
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

}  // namespace morven
