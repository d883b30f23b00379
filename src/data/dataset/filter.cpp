/*
 * Reads filter text into a tree of conditions and tests stored rows against it. The order of calls
 * is parse, bind, matches: parse checks only the syntax, bind finds the fields and converts the
 * literals to the units of their columns, and matches walks the tree for one storage row. Data
 * fields are compared straight in the column store, lookup fields through Dataset::storageValue.
 * The result of bind stays in the nodes, so later rows need no name search and no new conversion
 * of literals for data fields.
 */
#include "filter.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <vector>

#include "data_error.h"
#include "dataset.h"
#include "dates.h"
#include "text_compare.h"

namespace morven {

// And and Or use both children, Not only a. The other kinds are leaves with a field name and
// literals: none for the null tests, two for Between, one or more for In, one for the rest.
struct FilterNode {
    enum class Op { And, Or, Not, Eq, Ne, Lt, Gt, Le, Ge, IsNull, NotNull, In, Like, Between };
    Op op;
    std::unique_ptr<FilterNode> a, b;
    QString fieldName;
    std::vector<Value> literals;

    // Bound state.
    int field = -1;
    bool fast = false;  // a data field read straight from its column
    ColumnStore::Repr repr = ColumnStore::Repr::Text;
    // These lists run parallel to literals: entry k of each belongs to literal k, whichever of
    // them the column's form needs.
    std::vector<std::int64_t> ints;  // literals in the column's units
    std::vector<double> reals;
    std::vector<std::string> texts;  // UTF-8
    std::vector<bool> exact;         // integer literal was exact in column units
    std::vector<long double> nums;
};

namespace {

using Op = FilterNode::Op;

// Keywords have no kind of their own: they are names, told apart by the parser where one may
// stand.
enum class T { Name, Number, String, Date, Symbol, End };

struct Tok {
    T kind;
    QString text;
    int pos;
};

DataError parseError(const QString& text, const QString& why) {
    return DataError(QStringLiteral("Filtro inválido: \"%1\" (%2).").arg(text, why));
}

// Cuts the text into tokens and closes the list with an End token, which the parser relies on to
// stop.
std::vector<Tok> lex(const QString& s) {
    std::vector<Tok> out;
    int i = 0, n = static_cast<int>(s.size());
    while (i < n) {
        QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        int start = i;
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_'))) ++i;
            out.push_back({T::Name, s.mid(start, i - start), start});
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with spaces or signs, as in [Data Venda]; the token holds the
            // name without them.
            int end = s.indexOf(QLatin1Char(']'), i);
            if (end < 0) throw parseError(s, QStringLiteral("colchete sem fechamento"));
            out.push_back({T::Name, s.mid(i + 1, end - i - 1), start});
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            while (i < n && (s.at(i).isDigit() || s.at(i) == QLatin1Char('.'))) ++i;
            // Takes any run of digits and points; a run such as "1.2.3" is refused only when
            // parseLiteral converts it.
            out.push_back({T::Number, s.mid(start, i - start), start});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString body;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == c) {
                    // A doubled quote stands for one quote within the text: 'D''Ouro' gives
                    // D'Ouro. The other kind of quote needs no doubling.
                    if (i + 1 < n && s.at(i + 1) == c) {
                        body += c;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                body += s.at(i++);
            }
            if (!closed) throw parseError(s, QStringLiteral("texto sem fechamento"));
            out.push_back({T::String, body, start});
        } else if (c == QLatin1Char('#')) {
            int end = s.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) throw parseError(s, QStringLiteral("data sem fechamento"));
            // The text between the # signs is kept as it is and read as a date by parseLiteral.
            out.push_back({T::Date, s.mid(i + 1, end - i - 1), start});
            i = end + 1;
        } else {
            // Pairs are tried before single signs, or "<=" would become "<" and "=".
            QString two = s.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                two == QLatin1String(">=") || two == QLatin1String("!=")) {
                out.push_back({T::Symbol, two, start});
                i += 2;
            } else if (QStringLiteral("=<>(),-").contains(c)) {
                out.push_back({T::Symbol, QString(c), start});
                ++i;
            } else {
                throw parseError(s, QStringLiteral("caractere inesperado '%1'").arg(c));
            }
        }
    }
    out.push_back({T::End, QString(), static_cast<int>(n)});
    return out;
}

// Recursive descent, one method per level of binding: OR is the loosest, then AND, then NOT and
// parentheses, then a single comparison. Errors are thrown with the whole filter text.
class Parser {
  public:
    Parser(const QString& text) : text_(text), toks_(lex(text)) {}

    std::unique_ptr<FilterNode> parse() {
        auto node = parseOr();
        // Anything left after a complete condition is an error, such as a second comparison
        // without AND or OR.
        if (peek().kind != T::End) fail(QStringLiteral("texto a mais em \"%1\"").arg(peek().text));
        return node;
    }

  private:
    const Tok& peek(int k = 0) const {
        // Stays on the End token when asked to look past it, so callers need no range check.
        return toks_[std::min(pos_ + k, static_cast<int>(toks_.size()) - 1)];
    }
    Tok take() { return toks_[std::min(pos_++, static_cast<int>(toks_.size()) - 1)]; }
    bool isWord(const Tok& t, const char* w) const {
        return t.kind == T::Name && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char* w) {
        if (isWord(peek(), w)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptSymbol(const char* s) {
        if (peek().kind == T::Symbol && peek().text == QLatin1String(s)) {
            ++pos_;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const QString& why) const { throw parseError(text_, why); }

    static std::unique_ptr<FilterNode> node(Op op) {
        auto n = std::make_unique<FilterNode>();
        n->op = op;
        return n;
    }

    // Operands are whole AND chains: A = 1 OR B = 2 AND C = 3 becomes Or(A, And(B, C)). Repeated
    // ORs nest to the left.
    std::unique_ptr<FilterNode> parseOr() {
        auto left = parseAnd();
        while (acceptWord("or")) {
            auto n = node(Op::Or);
            n->a = std::move(left);
            n->b = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    // The AND of a BETWEEN never gets here, since parseComparison takes it together with the two
    // limits.
    std::unique_ptr<FilterNode> parseAnd() {
        auto left = parseUnary();
        while (acceptWord("and")) {
            auto n = node(Op::And);
            n->a = std::move(left);
            n->b = parseUnary();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<FilterNode> parseUnary() {
        if (acceptWord("not")) {
            auto n = node(Op::Not);
            // NOT covers only the next unary condition: NOT A = 1 AND B = 2 means (NOT A = 1) AND
            // B = 2.
            n->a = parseUnary();
            return n;
        }
        if (acceptSymbol("(")) {
            // Parentheses leave no node behind; they only start again at the loosest level.
            auto inner = parseOr();
            if (!acceptSymbol(")")) fail(QStringLiteral("parêntese sem fechamento"));
            return inner;
        }
        return parseComparison();
    }

    // Reads a number, text, date, or one of the words true, false and null; a minus sign may stand
    // only before a number.
    Value parseLiteral() {
        Tok t = take();
        bool negative = false;
        if (t.kind == T::Symbol && t.text == QLatin1String("-")) {
            negative = true;
            t = take();
            if (t.kind != T::Number) fail(QStringLiteral("número esperado após '-'"));
        }
        switch (t.kind) {
            case T::Number: {
                bool ok = false;
                // The sign is joined before converting, as the lowest 64-bit integer has no
                // positive counterpart.
                QString text = (negative ? QStringLiteral("-") : QString()) + t.text;
                if (!t.text.contains(QLatin1Char('.'))) {
                    qlonglong v = text.toLongLong(&ok);
                    // Digits without a point that do not fit 64 bits go on to be read as a real
                    // number.
                    if (ok) return Value::integer(v);
                }
                double d = text.toDouble(&ok);
                if (!ok) fail(QStringLiteral("número inválido \"%1\"").arg(t.text));
                return Value::real(d);
            }
            case T::String:
                return Value::text(t.text);
            case T::Date: {
                auto moment = Dates::fromLiteral(t.text);
                if (!moment) fail(QStringLiteral("data inválida #%1#").arg(t.text));
                return Value::dateTime(*moment);
            }
            case T::Name:
                if (isWord(t, "true")) return Value::boolean(true);
                if (isWord(t, "false")) return Value::boolean(false);
                if (isWord(t, "null")) return Value();
                // fail does not return, so this case does not run into the next.
                fail(QStringLiteral("valor esperado no lugar de \"%1\"").arg(t.text));
            default:
                fail(t.kind == T::End
                         ? QStringLiteral("valor esperado no fim")
                         : QStringLiteral("valor esperado no lugar de \"%1\"").arg(t.text));
        }
    }

    // Reads one field name with its test. The field is only named here; whether it exists is
    // checked by bind.
    std::unique_ptr<FilterNode> parseComparison() {
        Tok name = take();
        if (name.kind != T::Name || isWord(name, "and") || isWord(name, "or"))
            fail(name.kind == T::End
                     ? QStringLiteral("campo esperado no fim")
                     : QStringLiteral("campo esperado no lugar de \"%1\"").arg(name.text));
        std::unique_ptr<FilterNode> n;
        // A NOT after the field name belongs to IN, LIKE or BETWEEN, as in Campo NOT IN (1, 2);
        // before any other test it is an error.
        bool negate = acceptWord("not");
        if (!negate && acceptWord("is")) {
            bool isNot = acceptWord("not");
            if (!acceptWord("null")) fail(QStringLiteral("NULL esperado após IS"));
            n = node(isNot ? Op::NotNull : Op::IsNull);
        } else if (acceptWord("in")) {
            if (!acceptSymbol("(")) fail(QStringLiteral("'(' esperado após IN"));
            n = node(Op::In);
            // At least one literal is required, so an empty list fails in parseLiteral.
            do n->literals.push_back(parseLiteral());
            while (acceptSymbol(","));
            if (!acceptSymbol(")")) fail(QStringLiteral("')' esperado"));
        } else if (acceptWord("like")) {
            n = node(Op::Like);
            Value pattern = parseLiteral();
            if (pattern.kind() != Value::Kind::Text) fail(QStringLiteral("LIKE pede um texto"));
            n->literals.push_back(pattern);
        } else if (acceptWord("between")) {
            n = node(Op::Between);
            n->literals.push_back(parseLiteral());
            // Taken here, before parseAnd can see it as the link to a next condition.
            if (!acceptWord("and")) fail(QStringLiteral("AND esperado em BETWEEN"));
            n->literals.push_back(parseLiteral());
        } else if (negate) {
            fail(QStringLiteral("IN, LIKE ou BETWEEN esperado após NOT"));
        } else {
            Tok op = take();
            static const std::pair<const char*, Op> kOps[] = {
                {"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
                {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
            bool found = false;
            for (auto [s, o] : kOps)
                if (op.kind == T::Symbol && op.text == QLatin1String(s)) {
                    n = node(o);
                    found = true;
                }
            if (!found)
                fail(op.kind == T::End
                         ? QStringLiteral("operador esperado após \"%1\"").arg(name.text)
                         : QStringLiteral("operador inválido \"%1\"").arg(op.text));
            Value lit = parseLiteral();
            if (lit.isNull()) {
                // Unlike SQL, = NULL and <> NULL are turned into the null tests, which give a
                // definite answer; the ordering operators have no such meaning and are refused.
                if (n->op == Op::Eq)
                    n = node(Op::IsNull);
                else if (n->op == Op::Ne)
                    n = node(Op::NotNull);
                else
                    fail(QStringLiteral("NULL só pode ser comparado com = ou <>"));
            } else {
                n->literals.push_back(lit);
            }
        }
        n->fieldName = name.text;
        // Wrapped in a Not node, so that the rule for unknown results also covers NOT IN, NOT LIKE
        // and NOT BETWEEN.
        if (negate) {
            auto w = node(Op::Not);
            w->a = std::move(n);
            return w;
        }
        return n;
    }

    QString text_;
    std::vector<Tok> toks_;
    int pos_ = 0;
};

// Gives -1, 0 or 1, the sign that opHolds reads.
int cmp3(auto a, auto b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The sign c is that of the field against the literal: 7 against 10 gives -1, so Lt, Le and Ne
// hold.
bool opHolds(Op op, int c) {
    switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        default:
            return false;
    }
}

// Lets * serve as a wildcard beside %, which is the form handed to likeText.
QString likePattern(const QString& p) {
    QString out = p;
    out.replace(QLatin1Char('*'), QLatin1Char('%'));
    return out;
}

}  // namespace

FilterExpr::FilterExpr() = default;
// Defined here because destroying the tree needs the full FilterNode, which only this source has.
FilterExpr::~FilterExpr() = default;

// Keeps the text for the messages of bind. The tree returned is not yet tied to a dataset, so bind
// must come before matches.
std::unique_ptr<FilterExpr> FilterExpr::parse(const QString& text) {
    std::unique_ptr<FilterExpr> e(new FilterExpr);
    e->text_ = text;
    Parser p(text);
    e->root_ = p.parse();
    return e;
}

namespace {

// Walks down to the leaves and prepares each for one dataset; an unknown field throws, with the
// filter text in the message.
void bindNode(FilterNode& n, const Dataset& ds, const QString& text) {
    if (n.op == Op::And || n.op == Op::Or || n.op == Op::Not) {
        if (n.a) bindNode(*n.a, ds, text);
        if (n.b) bindNode(*n.b, ds, text);
        return;
    }
    n.field = ds.fieldIndex(n.fieldName);
    if (n.field < 0)
        throw DataError(QStringLiteral("Filtro inválido: \"%1\" (campo '%2' não existe).")
                            .arg(text, n.fieldName));
    const FieldDef& f = ds.fieldDef(n.field);
    // A calculated value depends on a handler run for a current row, and storageValue gives null
    // for it, so such a field cannot be filtered.
    if (f.kind == FieldDef::Kind::Calculated)
        throw DataError(QStringLiteral("Filtro inválido: \"%1\" (campo calculado '%2').")
                            .arg(text, n.fieldName));
    n.fast = f.kind == FieldDef::Kind::Data;
    n.repr = ColumnStore::reprOf(f.type);
    // Emptied first, so binding again does not add a second set of entries behind the old ones.
    n.ints.clear();
    n.reals.clear();
    n.texts.clear();
    n.exact.clear();
    n.nums.clear();
    // Each literal adds one entry to every list, used or not, so that one index k fits them all.
    // The conversion also runs for lookup fields, so a literal that does not suit the field's type
    // is refused here and not at the first row.
    for (Value& lit : n.literals) {
        try {
            std::int64_t iv = 0;
            bool exact = true;
            long double num = 0;
            switch (f.type) {
                case FieldType::Money: {
                    Money m = lit.kind() == Value::Kind::Text ? lit.toMoney()
                                                              : Money::fromDouble(lit.toNumber());
                    // Money is compared in its integer units, not as a fraction.
                    iv = m.units();
                    num = m.toLongDouble();
                    break;
                }
                case FieldType::DateTime:
                    iv = lit.toTicks();
                    break;
                case FieldType::Boolean:
                    iv = lit.toBoolean() ? 1 : 0;
                    break;
                case FieldType::Text:
                case FieldType::Memo:
                    break;
                default:
                    num = lit.toNumber();
                    // Beyond the integers a column holds, the literal compares
                    // as a number.
                    exact = std::fabs(num) < 9.2e18L;
                    // The limit lies just below the 64-bit maximum, so the cast cannot overflow.
                    // For 10.5 the cast gives 10, which differs, and exact becomes false.
                    if (exact) {
                        iv = static_cast<std::int64_t>(num);
                        exact = static_cast<long double>(iv) == num;
                    }
                    break;
            }
            n.ints.push_back(iv);
            n.exact.push_back(exact);
            n.nums.push_back(num);
            n.reals.push_back(f.type == FieldType::Real ? static_cast<double>(lit.toNumber())
                                                        : 0.0);
            // Made for every type, as LIKE may be used on a number or date by its text; only LIKE
            // gets the wildcard change.
            QByteArray u = (n.op == Op::Like ? likePattern(lit.toText()) : lit.toText()).toUtf8();
            n.texts.emplace_back(u.constData(), static_cast<size_t>(u.size()));
        } catch (const DataError& e) {
            throw DataError(QStringLiteral("Filtro inválido: \"%1\" (%2)").arg(text, e.message()));
        }
    }
}

// Compares a stored cell with literal k. The cell must not be null, which evalNode checks first.
int compareFast(const FilterNode& n, const ColumnStore& col, std::uint32_t row, size_t k) {
    switch (n.repr) {
        case ColumnStore::Repr::Int32:
        case ColumnStore::Repr::Int64: {
            std::int64_t v = col.intAt(row);
            // An inexact literal is compared as a number: against 10.5 a stored 10 is smaller and
            // 11 greater, so = 10.5 matches no integer, while < 10.5 still takes in 10.
            if (n.exact[k]) return cmp3(v, n.ints[k]);
            return cmp3(static_cast<long double>(v), n.nums[k]);
        }
        case ColumnStore::Repr::Real:
            return cmp3(col.realAt(row), n.reals[k]);
        case ColumnStore::Repr::Text:
            return compareText(col.textAt(row), n.texts[k]);
    }
    return 0;
}

}  // namespace

// The nodes keep positions in the field list, so bind again after that list changes.
void FilterExpr::bind(const Dataset& ds) {
    bindNode(*root_, ds, text_);
}

namespace {

// Three-valued, as SQL: a comparison with a null is unknown, and NOT of
// unknown stays unknown, so that "NOT Campo = x" leaves null rows out.
enum class Tri { False, True, Unknown };

Tri tri(bool b) {
    return b ? Tri::True : Tri::False;
}

// Evaluates one node for one storage row. Both operands of And and Or are evaluated only when the
// first does not settle the result.
Tri evalNode(const FilterNode& n, const Dataset& ds, std::uint32_t row,
             const std::vector<ColumnStore>& cols, const std::vector<FieldDef>& defs) {
    switch (n.op) {
        case Op::And: {
            Tri a = evalNode(*n.a, ds, row, cols, defs);
            // False settles an And even beside an unknown, so an unknown first operand still needs
            // the second one evaluated.
            if (a == Tri::False) return Tri::False;
            Tri b = evalNode(*n.b, ds, row, cols, defs);
            if (b == Tri::False) return Tri::False;
            return a == Tri::True && b == Tri::True ? Tri::True : Tri::Unknown;
        }
        case Op::Or: {
            Tri a = evalNode(*n.a, ds, row, cols, defs);
            // True settles an Or in the same way; without a true operand, one unknown makes the
            // whole unknown.
            if (a == Tri::True) return Tri::True;
            Tri b = evalNode(*n.b, ds, row, cols, defs);
            if (b == Tri::True) return Tri::True;
            return a == Tri::False && b == Tri::False ? Tri::False : Tri::Unknown;
        }
        case Op::Not: {
            Tri a = evalNode(*n.a, ds, row, cols, defs);
            // Only a definite answer is turned round.
            return a == Tri::Unknown ? Tri::Unknown : tri(a == Tri::False);
        }
        default:
            break;
    }
    const FieldDef& f = defs[static_cast<size_t>(n.field)];
    if (n.fast) {
        const ColumnStore& col = cols[static_cast<size_t>(f.column)];
        const bool stored = !col.isNull(row);
        // The null tests come before the yes/no rule below, so an unset yes/no still counts as
        // null for IS NULL.
        if (n.op == Op::IsNull) return tri(!stored);
        if (n.op == Op::NotNull) return tri(stored);
        // A yes/no never set reads false.
        const bool flag = f.type == FieldType::Boolean;
        // From here on a cell that is not stored belongs to a yes/no field and is compared as 0:
        // Ativo = false takes in rows where Ativo was never set.
        if (!stored && !flag) return Tri::Unknown;
        switch (n.op) {
            case Op::In:
                for (size_t k = 0; k < n.literals.size(); ++k) {
                    // The type is given for the literal 0 so that both sides compare as 64-bit
                    // integers.
                    int c = stored ? compareFast(n, col, row, k) : cmp3<std::int64_t>(0, n.ints[k]);
                    if (c == 0) return Tri::True;
                }
                return Tri::False;
            case Op::Like: {
                if (!stored) return Tri::Unknown;
                // Text columns are matched in place. For other types own holds the converted text
                // and must live as long as the view that points into it.
                std::string own;
                std::string_view text;
                if (n.repr == ColumnStore::Repr::Text) {
                    text = col.textAt(row);
                } else {
                    QByteArray u = ds.storageValue(row, n.field).toText().toUtf8();
                    own.assign(u.constData(), static_cast<size_t>(u.size()));
                    text = own;
                }
                return tri(likeText(n.texts[0], text));
            }
            case Op::Between:
                if (!stored)
                    return tri(cmp3<std::int64_t>(0, n.ints[0]) >= 0 &&
                               cmp3<std::int64_t>(0, n.ints[1]) <= 0);
                // Both limits belong to the range; with the lower one above the upper one nothing
                // matches.
                return tri(compareFast(n, col, row, 0) >= 0 && compareFast(n, col, row, 1) <= 0);
            default:
                if (!stored) return tri(opHolds(n.op, cmp3<std::int64_t>(0, n.ints[0])));
                return tri(opHolds(n.op, compareFast(n, col, row, 0)));
        }
    }
    // Lookup fields: through their values.
    Value v = ds.storageValue(row, n.field);
    switch (n.op) {
        case Op::IsNull:
            return tri(v.isNull());
        case Op::NotNull:
            return tri(!v.isNull());
        default:
            break;
    }
    // A lookup is null when its key is null or is not found in the list, or when the list is
    // closed; any comparison with it is then unknown.
    if (v.isNull()) return Tri::Unknown;
    switch (n.op) {
        case Op::In:
            for (const Value& lit : n.literals)
                if (compareValues(v, lit) == 0) return Tri::True;
            return Tri::False;
        case Op::Like:
            // Reads the literal itself and not the prepared texts, so the wildcard change is made
            // again here.
            return tri(likeText(likePattern(n.literals[0].toText()), v.toText()));
        case Op::Between:
            return tri(compareValues(v, n.literals[0]) >= 0 &&
                       compareValues(v, n.literals[1]) <= 0);
        default:
            return tri(opHolds(n.op, compareValues(v, n.literals[0])));
    }
}

}  // namespace

// An unknown result leaves the row out, just as false does. The row is a storage row number and
// must exist in the columns, so a pending row cannot be tested here.
bool FilterExpr::matches(const Dataset& ds, std::uint32_t row) const {
    return evalNode(*root_, ds, row, ds.columns_, ds.fields_) == Tri::True;
}

}  // namespace morven
