#include "like_pattern.h"

namespace morven {

QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == kLikeEscape) out += QChar(kLikeEscape);
        out += c;
    }
    return out;
}

QString likeContains(const QString& text) {
    return QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%');
}

QString likeBeginsWith(const QString& text) {
    return likeLiteral(text) + QLatin1Char('%');
}

QString likeEndsWith(const QString& text) {
    return QLatin1Char('%') + likeLiteral(text);
}

}  // namespace morven
