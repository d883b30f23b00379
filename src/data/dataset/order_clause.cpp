#include "order_clause.h"

#include <QRegularExpression>

namespace morven {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The end of a quoted text, name or date literal opening at i (just after
// its closing mark); -1 when it never closes.
int skipQuoted(const QString& sql, int i) {
    const QChar open = sql.at(i);
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    for (int k = i + 1; k < sql.size(); ++k) {
        if (sql.at(k) != close) continue;
        // A doubled quote stands for itself inside a text.
        if (close != QLatin1Char(']') && k + 1 < sql.size() && sql.at(k + 1) == close) {
            ++k;
            continue;
        }
        return k + 1;
    }
    return -1;
}

bool isQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') ||
           c == QLatin1Char('#') || c == QLatin1Char('`');
}

// Where the last ORDER BY outside parentheses and quotes starts (-1 when there
// is none) and where its terms start; false for statements left alone.
bool findLastOrderBy(const QString& sql, int& orderAt, int& termsAt) {
    orderAt = termsAt = -1;
    int depth = 0;
    int lastWordAt = -1;
    QString lastWord;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (isQuote(c)) {
            i = skipQuoted(sql, i);
            if (i < 0) return false;
            lastWord.clear();
        } else if (sql.mid(i, 2) == QLatin1String("--") || sql.mid(i, 2) == QLatin1String("/*")) {
            return false;  // a comment: the statement is left as written
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            depth += c == QLatin1Char('(') ? 1 : -1;
            lastWord.clear();
            ++i;
        } else if (isWordChar(c)) {
            const int start = i;
            while (i < sql.size() && isWordChar(sql.at(i))) ++i;
            const QString word = sql.mid(start, i - start).toUpper();
            if (depth == 0) {
                if (word == QLatin1String("UNION") || word == QLatin1String("INTERSECT") ||
                    word == QLatin1String("EXCEPT"))
                    return false;
                if (word == QLatin1String("BY") && lastWord == QLatin1String("ORDER")) {
                    orderAt = lastWordAt;
                    termsAt = i;
                }
                lastWord = word;
                lastWordAt = start;
            }
        } else {
            if (!c.isSpace()) lastWord.clear();
            ++i;
        }
    }
    return true;
}

}  // namespace

std::optional<OrderClause> splitOrderClause(const QString& sql) {
    int orderAt = -1, termsAt = -1;
    if (!findLastOrderBy(sql, orderAt, termsAt) || orderAt < 0) return std::nullopt;
    QString terms = sql.mid(termsAt).trimmed();
    if (terms.endsWith(QLatin1Char(';'))) terms.chop(1);
    static const QRegularExpression term(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(?:\s+(ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    OrderClause clause;
    QStringList sortParts;
    for (const QString& part : terms.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch()) return std::nullopt;
        clause.columns << m.captured(1);
        const bool descending =
            m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        sortParts << (descending ? m.captured(1) + QStringLiteral(" DESC") : m.captured(1));
    }
    clause.statement = sql.left(orderAt);
    clause.sortFields = sortParts.join(QStringLiteral(", "));
    return clause;
}

}  // namespace morven
