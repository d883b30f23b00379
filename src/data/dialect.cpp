#include "dialect.h"

#include "server_sql.h"

#include <QDate>
#include <vector>

#include "data_error.h"
#include "dates.h"

namespace morven {

namespace {

enum class Tok { Word, Quoted, String, Date, Param, Number, Symbol, Space };

struct Token {
    Tok kind;
    QString text;
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QDateTime dateLiteral(const QString& inner, const QString& sql) {
    auto moment = Dates::fromLiteral(inner);
    if (!moment) throw DataError(QStringLiteral("Data inválida na consulta: #%1#").arg(inner), sql);
    return *moment;
}

// Dates and bracketed names are given in the shop's form; translate() asks
// the engine's dialect for its own.
std::vector<Token> tokenize(const QString& sql, bool shopQuotes = true) {
    std::vector<Token> out;
    int i = 0, n = static_cast<int>(sql.size());
    while (i < n) {
        QChar c = sql.at(i);
        int start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace()) ++i;
            out.push_back({Tok::Space, sql.mid(start, i - start)});
        } else if (!shopQuotes && c == QLatin1Char('"')) {
            // An engine's quoted name, kept as it is.
            int end = sql.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) throw DataError(QStringLiteral("Nome sem fechamento na consulta."), sql);
            out.push_back({Tok::Symbol, sql.mid(i, end + 1 - i)});
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString body;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        body += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                body += sql.at(i++);
            }
            if (!closed) throw DataError(QStringLiteral("Texto sem fechamento na consulta."), sql);
            body.replace(QLatin1Char('\''), QStringLiteral("''"));
            out.push_back({Tok::String, QLatin1Char('\'') + body + QLatin1Char('\'')});
        } else if (c == QLatin1Char('#')) {
            int end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) throw DataError(QStringLiteral("Data sem fechamento na consulta."), sql);
            out.push_back({Tok::Date, sql.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            int end = sql.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) throw DataError(QStringLiteral("Nome sem fechamento na consulta."), sql);
            out.push_back({Tok::Quoted, sql.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordChar(sql.at(i + 1))) {
            ++i;
            while (i < n && isWordChar(sql.at(i))) ++i;
            out.push_back({Tok::Param, sql.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.'))) ++i;
            out.push_back({Tok::Number, sql.mid(start, i - start)});
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql.at(i))) ++i;
            out.push_back({Tok::Word, sql.mid(start, i - start)});
        } else {
            ++i;
            // Two-character operators stay together.
            if (i < n) {
                QString two = sql.mid(start, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                    two == QLatin1String(">=") || two == QLatin1String("!=") ||
                    two == QLatin1String("||"))
                    ++i;
            }
            out.push_back({Tok::Symbol, sql.mid(start, i - start)});
        }
    }
    return out;
}

bool isWord(const Token& t, const char* w) {
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Names the unnamed expressions of the outermost select list.
void nameExpressions(std::vector<Token>& toks) {
    size_t i = 0;
    while (i < toks.size() && toks[i].kind == Tok::Space) ++i;
    if (i >= toks.size() || !isWord(toks[i], "select")) return;
    ++i;
    // Skip DISTINCT / ALL / TOP n.
    auto skipSpace = [&] {
        while (i < toks.size() && toks[i].kind == Tok::Space) ++i;
    };
    skipSpace();
    if (i < toks.size() && (isWord(toks[i], "distinct") || isWord(toks[i], "all"))) ++i;
    int exprNo = 1000;
    size_t itemStart = i;
    int depth = 0;
    std::vector<std::pair<size_t, size_t>> items;  // [start, end)
    for (; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == Tok::Symbol && t.text == QLatin1String("(")) ++depth;
        if (t.kind == Tok::Symbol && t.text == QLatin1String(")")) --depth;
        if (depth == 0 && t.kind == Tok::Symbol && t.text == QLatin1String(",")) {
            items.emplace_back(itemStart, i);
            itemStart = i + 1;
        } else if (depth == 0 && isWord(t, "from")) {
            break;
        }
    }
    items.emplace_back(itemStart, i);
    std::vector<std::pair<size_t, QString>> inserts;
    for (auto [s, e] : items) {
        std::vector<size_t> sig;  // significant tokens
        for (size_t k = s; k < e; ++k)
            if (toks[k].kind != Tok::Space) sig.push_back(k);
        if (sig.empty()) continue;
        // Already named: "... AS name".
        if (sig.size() >= 3 && isWord(toks[sig[sig.size() - 2]], "as")) continue;
        // A plain column: name, [name], table.name, *, table.*
        bool plain = true;
        for (size_t idx = 0; idx < sig.size(); ++idx) {
            const Token& t = toks[sig[idx]];
            bool even = idx % 2 == 0;
            if (even) {
                if (!(t.kind == Tok::Word || t.kind == Tok::Quoted ||
                      (t.kind == Tok::Symbol && t.text == QLatin1String("*"))))
                    plain = false;
            } else if (!(t.kind == Tok::Symbol && t.text == QLatin1String("."))) {
                plain = false;
            }
        }
        if (plain && sig.size() % 2 == 1) continue;
        inserts.emplace_back(sig.back() + 1, QStringLiteral(" AS Expr%1").arg(exprNo++));
    }
    // From the last, so that each position still holds.
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)  // NOLINT(modernize-loop-convert)
        toks.insert(toks.begin() + static_cast<long>(it->first), Token{Tok::Symbol, it->second});
}

size_t nextSignificant(const std::vector<Token>& toks, size_t from) {
    while (from < toks.size() && toks[from].kind == Tok::Space) ++from;
    return from;
}

// "X Like :P [Escape 'c']": the pattern is the one token after the operator.
void rewriteLike(std::vector<Token>& toks) {
    for (size_t i = 0; i < toks.size(); ++i) {
        if (!isWord(toks[i], "like")) continue;
        toks[i].text = QStringLiteral("ILIKE");
        const size_t pattern = nextSignificant(toks, i + 1);
        if (pattern >= toks.size() || toks[pattern].kind == Tok::Symbol) continue;
        toks[pattern].text += QStringLiteral(" COLLATE ptbr_like");
        const size_t after = nextSignificant(toks, pattern + 1);
        if (after >= toks.size() || !isWord(toks[after], "escape"))
            toks[pattern].text += QStringLiteral(" ESCAPE ''");
    }
}

// Each item of every ORDER BY gets the place of its nulls: first when
// ascending, last when descending.
void placeNulls(std::vector<Token>& toks) {
    for (size_t i = 0; i < toks.size(); ++i) {
        if (!isWord(toks[i], "order")) continue;
        size_t by = nextSignificant(toks, i + 1);
        if (by >= toks.size() || !isWord(toks[by], "by")) continue;
        int depth = 0;
        size_t last = by;  // last significant token of the current item
        bool placed = false;
        auto close = [&] {
            if (last == by || placed) return;
            toks[last].text += isWord(toks[last], "desc") ? QStringLiteral(" NULLS LAST")
                                                          : QStringLiteral(" NULLS FIRST");
        };
        size_t k = by + 1;
        for (; k < toks.size(); ++k) {
            const Token& t = toks[k];
            if (t.kind == Tok::Space) continue;
            if (t.kind == Tok::Symbol && t.text == QLatin1String("(")) ++depth;
            if (t.kind == Tok::Symbol && t.text == QLatin1String(")") && --depth < 0) break;
            if (depth == 0 &&
                (isWord(t, "limit") || isWord(t, "offset") || isWord(t, "union") ||
                 isWord(t, "for") || (t.kind == Tok::Symbol && t.text == QLatin1String(";"))))
                break;
            if (depth == 0 && t.kind == Tok::Symbol && t.text == QLatin1String(",")) {
                close();
                last = by;
                placed = false;
                continue;
            }
            if (isWord(t, "nulls")) placed = true;
            last = k;
        }
        close();
        i = k;
    }
}

}  // namespace

QString Dialect::translate(const QString& sql) const {
    std::vector<Token> toks = tokenize(sql);
    for (auto& t : toks) {
        if (t.kind == Tok::Date)
            t.text = momentLiteral(dateLiteral(t.text, sql));
        else if (t.kind == Tok::Quoted)
            t.text = quotedName(t.text);
        else if (isWord(t, "true"))
            t.text = flagLiteral(true);
        else if (isWord(t, "false"))
            t.text = flagLiteral(false);
    }
    nameExpressions(toks);
    QString out;
    out.reserve(sql.size() + 32);
    for (const auto& t : toks) out += t.text;
    return out;
}

QString serverSql(const QString& sql) {
    if (!sql.contains(QLatin1String("like"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("order"), Qt::CaseInsensitive))
        return sql;
    std::vector<Token> toks = tokenize(sql, false);
    rewriteLike(toks);
    placeNulls(toks);
    QString out;
    out.reserve(sql.size() + 32);
    for (const auto& t : toks) out += t.text;
    return out;
}

QString Dialect::dropIndexSql(const QString& name) const {
    return QStringLiteral("DROP INDEX IF EXISTS %1").arg(name);
}

QString Dialect::beginSql() const {
    return QStringLiteral("BEGIN");
}

QString Dialect::savepointSql(int depth) const {
    return QStringLiteral("SAVEPOINT sp%1").arg(depth);
}

QString Dialect::releaseSql(int depth) const {
    return QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth);
}

QString Dialect::rollbackToSql(int depth) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth);
}

QString Dialect::insertSql(const QString& table, const QStringList& columns) const {
    if (columns.isEmpty()) return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

QString Dialect::keyedUpdateSql(const QString& table, const QString& key,
                                const QStringList& columns, int /*rows*/) const {
    QStringList sets;
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets << QStringLiteral("%1 = :v%2").arg(columns[i]).arg(i);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :k")
        .arg(table, sets.join(QStringLiteral(", ")), key);
}

}  // namespace morven
